// Thin vertical walls with sloped top edges on a plate, at positions and angles that line up
// with no grid: each wall's sides are vertical facets, its top a narrow strip sloping along it.
// One wall runs along Y and one along X, the others at odd angles; some lean their top both ways.
module wall(length, thickness, h0, h1) {
    // in the XZ plane from x = 0 to length, height h0 at its start and h1 at its end
    rotate([90, 0, 0]) translate([0, 0, -thickness / 2])
        linear_extrude(height = thickness) polygon([[0, 0], [length, 0], [length, h1], [0, h0]]);
}
// A knife-edged fin: one side vertical, the other steep, its edge falling along Y.
module fin(length, base, h0, h1) {
    polyhedron(points = [[0, 0, 0], [base, 0, 0], [0, 0, h0], [0, length, 0], [base, length, 0], [0, length, h1]],
               faces = [[0, 1, 2], [3, 5, 4], [0, 3, 4, 1], [0, 2, 5, 3], [1, 4, 5, 2]]);
}
cube([42, 32, 2]);
translate([0, 0, 2]) {
    translate([21.162, 2.37, 0]) rotate([0, 0, 90]) wall(13.53, 0.71, 1.4, 14.8);
    translate([21.162, 16.9, 0]) rotate([0, 0, 90]) wall(12.1, 0.71, 13.2, 2.1);
    translate([3.41, 27.93, 0]) wall(14.7, 0.93, 12.6, 1.3);
    translate([4.13, 3.07, 0]) rotate([0, 0, 23.7]) wall(13.9, 0.58, 1.7, 12.9);
    translate([37.9, 4.61, 0]) rotate([0, 0, 118.3]) wall(12.3, 1.13, 11.8, 0.4);
    translate([9.77, 22.3, 0]) rotate([0, 0, -41.9]) wall(10.6, 0.66, 0.4, 9.7);
    translate([26.05, 13.4, 0]) rotate([0, 0, 67.1]) wall(11.2, 0.81, 11.1, 3.3);
    translate([33.162, 16.31, 0]) fin(12.7, 1.9, 1.1, 13.9);
}
