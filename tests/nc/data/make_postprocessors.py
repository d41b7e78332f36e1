#!/usr/bin/env python3
"""Writes the postprocessor driver files of the NC writer tests: one base G-code driver and
the changes each test case needs. Run it from this folder; the files are committed."""

BASE = {
    "Kelvora PostProcessor": {"Version": "8.1"},
    "General": {"Name": "test", "UseMaximumOutputFilesize": "0", "MaximumOutputFilesize": "1",
                "OutputFileExtension": "nc", "DecimalCharacter": ".", "NewLineValues": "13,10,0,0"},
    "General Line Numbering": {"ToBeUsed": "0", "Increment": "1", "LeadingZeroes": "0", "StartValue": "0",
                               "LineToStartAt": "1", "LineToEndAt": "0", "StartCommand": "~~", "EndCommand": "~~"},
    "StartEnd": {"StartCommand0": "~%~", "StartCommand1": "~O{PROGNUMBER} ({PROJNAME}/{PARTNAME})~",
                 "StartCommand2": "~G21 G90~", "EndCommand0": "~M05~", "EndCommand1": "~M30~", "EndCommand2": "~%~"},
    "Movement": {"StartCommand": "~G01~", "EndCommand": "~~", "UseCommandOnlyForFirstMovement": "0"},
    "Movement Coordinates": {
        **{f"{a}ValueStartCommand": f"~ {a}~" for a in "XYZAB"},
        **{f"{a}ValueEndCommand": "~~" for a in "XYZAB"},
        **{f"NumberOf{a}Positions": "1" for a in "XYZAB"},
        **{f"NumberOf{a}Decimals": "3" for a in "XYZAB"},
        **{f"{a}Factor": "1.000000" for a in "XYZAB"},
        **{f"{a}ValueDefault": "~~" for a in "XYZAB"},
        "writeOnlyIfChanged": "1", "SignAlways": "0", "SkipTrailingZeros": "0", "Separator": "~~",
        "Order": "XYZAB", "Unit": "0", "AngleUnit": "0"},
    "Rapid Movement": {"Method": "0", "UseCommandOnlyForFirst": "0", "StartCommand": "~G00~"},
    "Feedrate": {"ToBeUsed": "1", "writeOnlyIfChanged": "1", "StartCommand": "~ F~", "EndCommand": "~~",
                 "NumberOfPositions": "1", "NumberOfDecimals": "0", "Factor": "1.000000", "Placement": "2",
                 "DistanceUnit": "0", "TimeUnit": "1", "RotaryMethod": "0"},
    "Inverse Time Feedrate": {"OnCommand": "~G93~", "OffCommand": "~G94~", "StartCommand": "~ F~",
                              "EndCommand": "~~", "NumberOfPositions": "1", "NumberOfDecimals": "3",
                              "Factor": "1.000000", "Placement": "2", "MovTimeUnit": "1"},
    "Angular Feedrate": {"StartCommand": "~ F~", "EndCommand": "~~", "NumberOfPositions": "1",
                         "NumberOfDecimals": "0", "Factor": "1.000000", "Placement": "2", "AngleUnit": "0",
                         "MovTimeUnit": "1"},
    "Spindlespeed": {"ToBeUsed": "1", "StartCommand": "~ S~", "EndCommand": "~ M03~", "NumberOfPositions": "1",
                     "NumberOfDecimals": "0", "Factor": "1.000000", "Placement": "1", "UseDynamicControl": "0"},
    "Tool Change": {"Method": "0", "StartCommand": "~T~", "UseFirstToolChangeNumber": "1",
                    "EndCommand": "~ M06 ({TOOLNAME})~", "UseExtraCommandline": "0", "ExtraStartCommand": "~~",
                    "UseSecondToolChangeNumber": "0", "ExtraEndCommand": "~~", "UseThirdCommandline": "0",
                    "ThirdStartCommand": "~~", "UseThirdToolChangeNumber": "0", "ThirdEndCommand": "~~",
                    "PauseCommand": "~M00 (insert {TOOLNAME})~"},
    "Laser": {"IsLaserConfigured": "0", "LaserModeStart": "~~", "LaserModeEnd": "~~", "LaserSkipToolChange": "0",
              "LaserSwitchMethod": "0", "LaserSwitchOnCommand": "~~", "LaserSwitchOffCommand": "~~",
              "LaserPowerNumberOfPositions": "1", "LaserPowerNumberOfDecimals": "0", "LaserPowerFactor": "1.000000"},
    "HotWire": {"IsHotWireConfigured": "0", "HotWireModeStart": "~~", "HotWireModeEnd": "~~",
                "HotWireSkipToolChange": "0", "HotWireZChar": "Z", "HotWireUseSlaves": "0",
                "HotWireXSlaveChar": "U", "HotWireZSlaveChar": "V"},
}

CASES = {
    # Line numbers N0010, N0020 ... with leading zeroes; the last end line unnumbered.
    "gcode_numbered": {"StartEnd": {"StartCommand3": "~({TOOLLIST}) {{}literal{}}~"},
                       "General Line Numbering": {"ToBeUsed": "1", "Increment": "10", "LeadingZeroes": "4",
                                                  "StartValue": "10", "LineToStartAt": "2", "LineToEndAt": "1",
                                                  "StartCommand": "~N~", "EndCommand": "~ ~"},
                       "Tool Change": {"UseExtraCommandline": "1", "ExtraStartCommand": "~G43 H~",
                                       "UseSecondToolChangeNumber": "1"}},
    "pause_method1": {"Tool Change": {"Method": "1"}, "Spindlespeed": {"Placement": "0"}},
    "files_method2": {"Tool Change": {"Method": "2"}},
    "rotary_inverse_time": {"Feedrate": {"RotaryMethod": "1"}, "Movement Coordinates": {"Order": "XYZ+AB"}},
    "laser_method1": {"Laser": {"IsLaserConfigured": "1", "LaserModeStart": "~M649 ({TOOLNAME})~",
                                "LaserModeEnd": "~M650~", "LaserSwitchMethod": "1",
                                "LaserSwitchOnCommand": "~ M62~", "LaserSwitchOffCommand": "~ M63~",
                                "LaserSkipToolChange": "1"},
                      "Spindlespeed": {"ToBeUsed": "0"}},
    "hotwire_slaves": {"HotWire": {"IsHotWireConfigured": "1", "HotWireModeStart": "~M3 (wire on)~",
                                   "HotWireModeEnd": "~M5~", "HotWireUseSlaves": "1", "HotWireSkipToolChange": "1"},
                       "Spindlespeed": {"ToBeUsed": "0"}},
    "size_limit": {"General": {"UseMaximumOutputFilesize": "1", "MaximumOutputFilesize": "4"},
                   "General Line Numbering": {"ToBeUsed": "1", "Increment": "1", "StartValue": "1",
                                              "StartCommand": "~N~", "EndCommand": "~ ~"}},
}


def write(name, changes):
    sections = {k: dict(v) for k, v in BASE.items()}
    for section, values in changes.items():
        sections[section].update(values)
    sections["General"]["Name"] = name
    lines = ["; PostProcessor definition file for the Kelvora software.", ""]
    for section, values in sections.items():
        lines.append(f"[{section}]")
        lines += [f"{k} = {v}" for k, v in values.items()]
        lines.append("")
    with open(name + ".ppr", "wb") as f:
        f.write("\r\n".join(lines).encode())


for case, changes in CASES.items():
    write(case, changes)
