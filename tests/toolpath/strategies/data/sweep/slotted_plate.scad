// A plate cut by narrow slots whose upright walls meet the top at a sharp edge: most are narrower
// than a 6 mm ball, so the ball rides over both edges and dips a little into the gap. Their edges
// line up with no grid: five along Y (1.3 to 4.3 mm wide), two along X, one at 17 and one at 63
// degrees, and closed slots whose ends are square too.
difference() {
    cube([50, 36, 8]);
    translate([4.17, -1, 5.1]) cube([1.71, 38, 4]);
    translate([9.43, -1, 4.6]) cube([2.43, 38, 4]);
    translate([15.06, -1, 5.7]) cube([1.31, 38, 4]);
    translate([19.61, 3.3, 4.9]) cube([4.33, 29.2, 4]);
    translate([27.27, 2.9, 6.2]) cube([0.93, 14.1, 4]);
    translate([-1, 24.37, 5.3]) cube([52, 1.87, 4]);
    translate([29.5, 30.11, 6.1]) cube([22, 2.66, 4]);
    translate([31.3, 4.2, 5.4]) rotate([0, 0, 17]) cube([16.2, 1.57, 4]);
    translate([40.8, 9.9, 4.8]) rotate([0, 0, 63]) cube([12.4, 2.09, 4]);
}
