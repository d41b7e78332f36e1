// A test relief: a block with a dome, a pocket with steep walls, a round boss and a slot.
$fn = 48;
difference() {
    union() {
        cube([40, 30, 8]);
        translate([12, 15, 8]) scale([1, 1, 0.6]) sphere(r = 8);
        translate([31, 9, 8]) cylinder(r1 = 4, r2 = 2.5, h = 6);
    }
    translate([26, 16, 3]) cube([10, 10, 6]);
    translate([4, 25, 5]) rotate([0, 90, 0]) cylinder(r = 2, h = 32);
}
