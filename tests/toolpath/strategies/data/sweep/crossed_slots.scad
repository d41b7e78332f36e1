// A plate cut by square-edged slots of several depths that cross, overlap and end close to one
// another, most of them narrower than a 6 mm ball: where the ball rides over the edges of two
// slots at once, or over the end of one beside the side of another, its drop height bends
// unevenly between the grid's nodes. None of the edges line up with a grid.
slots = [
    // [x, y, z, angle, length, width]: the slot runs from 10 mm before (x, y) along the angle
    [15.32, 27.61, 5.25, 0, 20.21, 4.30],
    [29.18, 12.14, 5.60, 90, 8.89, 2.67],
    [26.43, 22.84, 6.15, 85.14, 21.85, 3.42],
    [17.93, 16.97, 5.21, 90, 10.58, 1.18],
    [21.64, 22.48, 6.85, 82.84, 23.00, 1.45],
    [13.01, 21.38, 5.97, 147.89, 16.74, 3.71],
    [28.36, 8.34, 6.70, 90, 6.49, 3.37],
    [7.46, 22.92, 6.53, 90, 11.23, 3.94],
    [21.88, 14.02, 6.68, 90, 27.09, 2.14],
    [36.07, 27.56, 6.38, 90, 18.75, 2.47],
];
difference() {
    cube([40, 30, 8]);
    for (s = slots)
        translate([s[0], s[1], s[2]]) rotate([0, 0, s[3]]) translate([-10, -s[5] / 2, 0]) cube([s[4], s[5], 5]);
}
