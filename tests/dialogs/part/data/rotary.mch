[Kelvora Machine]
Version = 8.1
Name = Rotary Router
PostProcessor = Scenario Post
WorkingAreaXSize = 600.000000
WorkingAreaYSize = 400.000000
WorkingAreaZSize = 120.000000
MinimumFeedrate = 1.000000
DefaultFeedrate = 10.000000
MaximumFeedrate = 99.000000
MinimumSpindlespeed = 100
DefaultSpindlespeed = 1000
MaximumSpindlespeed = 30000
MillingTimeCorrectionFactor = 1.000000
HasRotationAxis = 1
