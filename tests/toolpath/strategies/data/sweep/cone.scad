// A cone standing on its base, a flank of 73 degrees: steep rows of the drop height that
// run straight over many grid nodes.
$fn = 96;
cylinder(h = 20, r1 = 8, r2 = 2);
