// A stepped block: three flat steps with vertical risers, the upper ones off centre.
cube([34, 26, 3]);
translate([4, 3, 0]) cube([22, 18, 6.5]);
translate([7, 6, 0]) cube([10, 9, 10]);
