// A plate with low pins on it, each narrower than a bull nose's flat: over a pin the bull nose's
// drop height stands level across the flat, then falls along the corner's arc, not a ball's.
$fn = 24;
r = rands(0, 1, 64, 3);
cube([30, 24, 5]);
for (k = [0 : 11])
    translate([3 + 24 * r[3 * k], 3 + 18 * r[3 * k + 1], 4.99])
        cylinder(h = 0.31 + 0.3 * r[3 * k + 2], r = 0.25);
