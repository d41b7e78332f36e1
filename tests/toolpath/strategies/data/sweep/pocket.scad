// A walled pocket with posts: a 36 x 28 mm block 10 mm high whose pocket (floor at 3 mm) holds
// a round post, a square post turned by 20 degrees and a low rib.
$fn = 24;
difference() {
    cube([36, 28, 10]);
    translate([5, 5, 3]) cube([26, 18, 8]);
}
translate([12, 14, 0]) cylinder(r = 3, h = 10);
translate([24, 12, 0]) rotate([0, 0, 20]) cube([4, 4, 8]);
translate([18, 19, 0]) cube([10, 1.5, 5.5]);
