// A stepped block with square holes through it in the manner of a Menger sponge, two levels
// deep, on a plate: many vertical walls, inside and out, and flat steps between them.
module holes(size, level) {
    if (level > 0) {
        s = size / 3;
        for (a = [[1, 1, 0], [1, 0, 1], [0, 1, 1]])
            translate([s, s, s] - a * s) cube([s, s, s] + a * 2 * s);
        for (i = [0 : 2], j = [0 : 2], k = [0 : 2])
            if ((i == 1 ? 1 : 0) + (j == 1 ? 1 : 0) + (k == 1 ? 1 : 0) <= 1)
                translate([i, j, k] * s) holes(s, level - 1);
    }
}
translate([1.37, 1.37, 0]) cube([29.5, 29.5, 1.5]);
translate([2.618, 2.618, 1.5]) scale([1, 1, 0.5]) difference() {
    cube([27, 27, 27]);
    holes(27, 2);
    // steps off the top
    translate([-1, -1, 22]) cube([10, 29, 6]);
    translate([18, 18, 18.5]) cube([10, 10, 10]);
}
