// A slotted plate: a 52 x 40 mm block 12 mm high with milled slots whose walls stand upright and
// whose top edges line up with no grid: two along Y (8 and 6.6 mm wide, 5 and 3.3 mm deep),
// one along X (7.3 mm wide, 4.1 mm deep), one at 27 degrees and a stepped key slot.
difference() {
    cube([52, 40, 12]);
    translate([7.37, -1, 7]) cube([8, 42, 6]);
    translate([21.13, -1, 8.7]) cube([6.6, 42, 6]);
    translate([-1, 30.41, 7.9]) cube([54, 7.3, 6]);
    translate([33.2, 3.7, 6.3]) rotate([0, 0, 27]) cube([16, 7.1, 6]);
    translate([36.9, 18.3, 9.2]) cube([12.3, 9.1, 6]);
    translate([39.7, 20.1, 5.6]) cube([6.7, 5.5, 6]);
}
