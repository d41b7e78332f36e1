// A mechanical part with many vertical walls at arbitrary positions: a base plate with ribs
// at several angles, a boss with a bore, a slot and two through holes.
$fn = 20;
difference() {
    union() {
        cube([38, 28, 3]);
        translate([6, 4, 0]) rotate([0, 0, 33]) cube([14, 2.2, 9]);
        translate([22, 3, 0]) rotate([0, 0, 71]) cube([11, 1.8, 7.5]);
        translate([3, 21, 0]) rotate([0, 0, -12]) cube([17, 2.5, 6]);
        translate([29, 19, 0]) cylinder(r = 5, h = 11);
        translate([17, 13, 0]) rotate([0, 0, 48]) cube([5, 5, 8.3]);
    }
    translate([29, 19, 4]) cylinder(r = 2.5, h = 10);
    translate([9, 13, 1.5]) rotate([0, 0, -25]) cube([8, 3, 3]);
    translate([34, 5, -1]) cylinder(r = 1.6, h = 6);
    translate([4, 15, -1]) cylinder(r = 1.6, h = 6);
}
