[Kelvora Machine]
Version = 8.1
Name = Laser Table
PostProcessor = Vanished Post
HasLaser = 1
LaserDefaultSpindlespeed = 300
LaserMaximumSpindlespeed = 1000
