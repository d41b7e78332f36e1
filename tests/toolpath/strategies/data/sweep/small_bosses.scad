// The bosses and grooves plate drawn three quarters as large in the plane (27 x 21 mm, as
// high): the same edges fall between other nodes of the rings, rays and traced paths.
use <bosses.scad>
$fn = 40;
scale([0.75, 0.75, 1]) bosses();
