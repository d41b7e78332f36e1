; Router as release 7.1 wrote it: feeds in the postprocessor's mm/min
; and no tool changer key.

[Kelvora Machine]
Version = 7.1
Name = Router 71
PostProcessor = Old Mill
WorkingAreaXSize = 600.000000
WorkingAreaYSize = 400.000000
WorkingAreaZSize = 120.000000
MinimumFeedrate = 60.000000
DefaultFeedrate = 600.000000
MaximumFeedrate = 6000.000000
MinimumSpindlespeed = 5000
DefaultSpindlespeed = 18000
MaximumSpindlespeed = 24000
NumberOfTools = 4
