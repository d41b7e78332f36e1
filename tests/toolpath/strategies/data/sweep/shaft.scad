// A turned part on the rotation axis (X): a shaft of radius 7 from X 0 to 36 with a collar of
// radius 9 and a flat milled along one side.
$fn = 32;
difference() {
    union() {
        rotate([0, 90, 0]) cylinder(r = 7, h = 36);
        translate([14, 0, 0]) rotate([0, 90, 0]) cylinder(r = 9, h = 8);
    }
    translate([24, -10, 5]) cube([10, 20, 10]);
}
