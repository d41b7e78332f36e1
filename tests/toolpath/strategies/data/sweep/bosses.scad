// Bosses and grooves on a plate whose sharp edges run round and at odd angles, so that neither
// a square grid nor the rings and rays of a round one line up with them: a 36 x 28 mm plate 5 mm
// high with a round boss off the middle, a ring groove round another centre, a square boss turned
// by 17 degrees with a step on it, a frustum whose top is a sharp-edged hexagon and a slot at 33
// degrees.
$fn = 40;
bosses();

module bosses() {
    difference() {
        union() {
            cube([36, 28, 5]);
            translate([10.37, 8.9, 5]) cylinder(r = 4.3, h = 3.7);
            translate([25.6, 19.1, 5]) rotate([0, 0, 17]) {
                cube([7.4, 6.3, 2.6]);
                translate([1.1, 1.3, 2.6]) cube([3.7, 3.9, 1.9]);
            }
            translate([27.4, 6.7, 5]) cylinder(r1 = 4.1, r2 = 2.3, h = 3.1, $fn = 6);
        }
        translate([11.2, 20.3, 2.9]) difference() {
            cylinder(r = 5.6, h = 3);
            translate([0, 0, -1]) cylinder(r = 3.3, h = 5);
        }
        translate([15.3, 1.9, 3.4]) rotate([0, 0, 33]) translate([0, -1.45, 0]) cube([13.1, 2.9, 3]);
    }
}
