; one
; two

[Kelvora Machine]
Version = 8.1
Name = Round trip
PostProcessor = Feed mm-min
WorkingAreaXSize = 1.500000
WorkingAreaYSize = 2.500000
WorkingAreaZSize = 3.500000
ColletDiameter = 12.500000
MotorDefined = 1
MotorDiameter = 40.000000
ToolholderHeight = 60.000000
MinimumFeedrate = 2.000000
DefaultFeedrate = 3.000000
MaximumFeedrate = 4.000000
MinimumSpindlespeed = 5
DefaultSpindlespeed = 6
MaximumSpindlespeed = 7
HasAutoToolChanger = 1
NumberOfTools = 6
HasRotationAxis = 1
AxisCentreLevel = 70.000000
MaxDegreesPerMinute = 7200
RotationAxisExceeds360 = 1
StartsFileWithA0 = 1
SubdivideLargeAngles = 0
NeedsWriteYZeroAtStart = 1
RotationAxisSwapYX = 1
RotationAxisSwapBA = 1
Has5thAxis = 1
Is5thAxisManual = 0
Dist5thTo4thAxis = 8.000000
MillingTimeCorrectionFactor = 1.250000
OptimizeCurvesAtConstantZ = 0
AllowRapidPeckDrillUp = 1
HasLaser = 1
LaserCombined = 1
LaserCombiXOffset = 11.500000
LaserCombiYOffset = -2.250000
LaserDefaultSpindlespeed = 300
LaserMaximumSpindlespeed = 400
HasHotWire = 1
HotWireCombined = 1
HotWireCombiXOffset = 9.750000
