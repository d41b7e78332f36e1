// A plate 8 mm thick cut by slots that run out of its sides, drawn from seed (openscad -D seed=N):
// each slot starts at a random point of the plate and runs at a random angle, width and depth
// out of the plate on one side, or on both.
seed = 1;
r = rands(0, 1, 64, seed);
sx = 24 + 16 * r[0];
sy = 18 + 14 * r[1];
t = 8;
n = 2 + floor(4 * r[2]);
difference() {
    cube([sx, sy, t]);
    for (k = [0 : n - 1]) {
        q = [for (i = [0 : 7]) r[3 + 8 * k + i]];
        w = 0.8 + 6.2 * q[0];
        d = 0.5 + (t - 1.5) * q[1];
        a = 360 * q[2];
        both = q[3] < 0.35;
        translate([sx * (0.1 + 0.8 * q[4]), sy * (0.1 + 0.8 * q[5]), t - d])
            rotate([0, 0, a])
                translate([both ? -80 : 0, -w / 2, 0])
                    cube([both ? 160 : 80, w, d + 1]);
    }
}
