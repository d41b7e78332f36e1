// A 30 x 24 mm block whose roof slopes from 8 mm at X 0 down to 4 mm at X 30, with a flattened
// dome of radius 5 on it: most of what a cutter meets is its top surface.
$fn = 24;
hull() {
    cube([30, 24, 4]);
    cube([0.5, 24, 8]);
}
translate([19, 12, 4]) scale([1, 1, 0.6]) sphere(r = 5);
