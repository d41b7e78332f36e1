<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AppInit</name>
    <message>
        <source>Migrate settings succeeded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Migrate settings failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A new version of Kelvora has been installed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your old personal settings of Kelvora %1 are still available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If you want you can now let Kelvora migrate your old settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your Kelvora %1 was configured to run in %2. This language setting will not be migrated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In addition to migrating all defaults and preferences, this function will also copy the old V%1 drivers for &lt;b&gt;your default machine, postprocessor and cutter(s)&lt;/b&gt; to the V%2 drivers folder. If the machine and/or postprocessor have the same name as existing V%2 drivers you will be asked to overwrite them or not.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Any other machines, postprocessors and cutters&lt;/b&gt; that you have added or changed will not be copied! In case needed you can manually copy these driver files from the V%1 drivers folder to the V%2 drivers folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please read the Help for more information.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Would you like to migrate your old settings now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(You can also migrate manually later, via Preferences -&gt; Advanced -&gt; Export/Import settings)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Migrate settings?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes, migrate old settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No, thank you</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep settings?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kelvora has been re-installed. Your old personal settings are still available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Would you like to keep your old personal settings?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes, keep personal settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No, reset to factory settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The location for the support tabs cannot be found.
Please re-install Kelvora.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings of Kelvora %1 were found: the batch output does not migrate them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kelvora has been re-installed. The batch output keeps your old personal settings.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BatchOutput</name>
    <message>
        <source>The output &apos;%1&apos; is a folder. Name the file that the NC program is to be written to.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output &apos;%1&apos; is not a regular file (it is a device, a pipe or a socket). Name the file that the NC program is to be written to.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output &apos;%1&apos; is the file &apos;%2&apos;, which this run reads: the NC program would destroy it. Name another file for the NC program.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: part &apos;%2&apos;, %3 lines, cutter &apos;%4&apos;, machining time %5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not in the drivers folder &apos;%1&apos;:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A batch output does not cut with another cutter in place of a missing one: no NC program was written. Put the cutter&apos;s driver file (.ctr) into the drivers folder, or name a cutter it holds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculating in 1 thread</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculating in %1 threads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- the machine &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A batch output does not write for another machine in place of a missing one: no NC program was written. Put the machine&apos;s driver file (.mch) into the drivers folder, or name a machine it holds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- the postprocessor &apos;%1&apos; of the machine &apos;%2&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A batch output does not write with another postprocessor in place of a missing one: no NC program was written. Put the postprocessor&apos;s driver file (.ppr) into the drivers folder, or name one it holds in the machine&apos;s driver file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculating %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculated %1 % (%2 of %3 calculations done)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BitmapDataLoadControl</name>
    <message>
        <source>Bitmap File Error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ButtonGroup</name>
    <message>
        <source>%1 is required.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selection</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CadLoadReport</name>
    <message>
        <source>Geometry File Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vector File Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry File Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vector File Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This DXF file might contain Vector information instead. To import a Vector DXF file use the &apos;Load Vector file&apos; command or use the &apos;Basic Vector Machining Wizard&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This DXF file might contain Geometry information instead. To import a Geometry DXF file use the &apos;Load Geometry file&apos; command or use one of the Geometry Wizards.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nevertheless, the already read data might still be usable.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; was read, but not all of it as it stands:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>and %1 more.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The stored normals of %1 of the %2 facets in &apos;%3&apos; point against the order of their corners, into the solid. The order of the corners, which closes the solid with its faces outward, was taken instead, so that its top surface is machined.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of the %2 facets in &apos;%3&apos; faced inward: seen from above, the mesh showed mostly back faces, which machining skips. They were turned over to face outward, so that its top surface is machined.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CadOpenDialogs</name>
    <message>
        <source>Open 3D Geometry File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Bitmap File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Vector File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In vector file &apos;%1&apos; Z-values are present.

Would you like to use vector Z-values in this project?

You can change this setting later at the project parameters.
Support tabs are not possible when used.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalcControl</name>
    <message>
        <source>&apos;%s&apos; of &apos;%s&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simulation of &apos;%s&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to calculate the visible operations only?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current part contains one or more operations that belong to a chain.
Do you wish to use only the entire chain(s) or only the current part?

Press Yes to only use the entire chain(s).
Press No to only use the current part.

This concerns the following chain(s):

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always show this message for this project, otherwise always use chain(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply to all memory critical operations in this calculate command.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The block of part &apos;%1&apos; measures %2 x %3 x %4 mm; the grid of operation &apos;%5&apos; has %6 x %7 cells %8 mm apart.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The calculation needs about %1 MB, and %2 MB are available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It would fit with a grid distance of about %1 mm (a larger toolpath distance and stepsize) or a block of about %2 x %3 mm.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The calculation of &apos;%1&apos; needs about %2 MB, more than the %3 MB of physical memory available: the batch output goes on, and it may take long.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The simulation takes in operations whose toolpaths are not calculated:

%1

Do you want to calculate them now? Otherwise the simulation shows the calculated operations only.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ComboBox</name>
    <message>
        <source>%1 is required.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selection</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ComboBoxChain</name>
    <message>
        <source>Chain</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ComboBoxDirection</name>
    <message>
        <source>Conventional</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Climb</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ComboBoxSpaceMouseButton</name>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Previous View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Next View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step through standard views</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Top View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Front View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Right View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Bottom View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>B&amp;ack View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Left View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Isometric View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Default View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom &amp;All (100%)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable / Disable Rotation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable / Disable Panning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Roll 90 degrees clockwise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Roll 90 degrees counterclockwise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spin 90 degrees clockwise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spin 90 degrees counterclockwise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tilt 90 degrees clockwise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tilt 90 degrees counterclockwise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It&amp;ems Visible...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom Viewpoint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Views Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Part &amp;Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Project Tree</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ComboBoxStrategy</name>
    <message>
        <source>Contour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parallel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crosswise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circular</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waterlines</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ContextLoadControl</name>
    <message>
        <source>Do you wish to save these files as Kelvora V%1 drivers, so this warning will no longer be shown?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will remove the incompatible settings, so you may loose information.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not find driver map, resetting to default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No cutters available. One default cutter generated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No postprocessors available. One default postprocessor generated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No machines available. One default machine generated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please check the drivers location, which can be found in the preferences.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Library Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some drivers have been created by a newer Kelvora version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These drivers may contain settings that are incompatible with your current Kelvora V%1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cutters defined by a newer Kelvora:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Postprocessors defined by a newer Kelvora:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Milling machines defined by a newer Kelvora:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Library Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some post-processors have been configured to &apos;Set Spindlespeed to 0 for rapid positioning movements&apos;. This setting was added for using laser cutters. From Kelvora 8.0 this setting is no longer present.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From now on you can use a &apos;Special Cutter Type - Laser&apos;, and set additional Machine Laser settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The following postprocessors contained the old setting:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can disable this automatic replacement in the Preferences.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your default machine &apos;%1&apos; cannot be found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For this missing machine Kelvora now will ask you to select a replacement, unless you have configured automatic replacement and the replacement is already known.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Validation of default settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>At least one of your default cutters cannot be found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Below you will find a list of missing cutters and corresponding parts / operations (only first missing occurence displayed):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For each of these missing cutters Kelvora now will ask you to select a replacement, unless you have configured automatic replacement and the replacements are already known.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The exact default cutter cannot be found.
Please edit the Default Operation parameters (Options menu) and choose a correct cutter there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is what the first start of a new configuration does. The drivers can be edited in the Options menu&apos;s libraries.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drivers Generated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nobody can be asked for a replacement now: only a known automatic replacement is applied.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ContextMenuDrawView</name>
    <message>
        <source>Items Visible...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Viewpoint...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ContextMenuEditView</name>
    <message>
        <source>Items Visible...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ContextMenuFileItem</name>
    <message>
        <source>Open File Location</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ContextMenuNCProgram</name>
    <message>
        <source>Remove File from List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open File Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send NC-program File to Machine...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add File...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ContextMenuOperation</name>
    <message>
        <source>Operation Parameters...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make Invisible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make Visible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make Visible and Hide Others</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make All Visible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ContextMenuPart</name>
    <message>
        <source>Part Parameters...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Vector Operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Geometry Operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Bitmap Operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make Current</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ContextMenuProject</name>
    <message>
        <source>Project Parameters...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show/Hide Notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Part</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open File Location</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dlg2DOperation</name>
    <message>
        <source>This operation is used in the simulation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes that apply to the simulation will cause the simulation to be reset.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dlg2DOperationAdvancedPage</name>
    <message>
        <source>Advanced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start / End</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extra NC Commands</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dynamic feedrate control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feedrate for plunge movements</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>% of feedrate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Borders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Behaviour at material block borders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No extra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extra for cutter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collision checks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable shaft collision detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable collet collision detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Also motor collision detection</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dlg2DOperationDrillingPage</name>
    <message>
        <source>Drilling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supported curves:
- circle with diameter of cutter
- center line cross
- point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diameter tolerance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Peck drilling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Peck depth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retraction Z-value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retraction Z-value relative to 3D Part geometry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retraction Z-value relative to top of Material block (Part)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When changing the diameter tolerance, the drill hole selection will be set to &apos;None&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cutter diameter has changed. Therefore the drill hole selection will be set to &apos;None&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dlg2DOperationGeneralPage</name>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cutter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Library...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Curve info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available curves</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profiling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pocketing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>V-Carving</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drilling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feedrate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mm/sec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spindlespeed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rpm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Laser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S-value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pass count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name of the operation is obligatory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are using the Z-values of your vector data (Project parameters). With a laser cutter these Z-values will be ignored.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dlg2DOperationPocketingPage</name>
    <message>
        <source>Pocketing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only closed curves can be selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cutting direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meander</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conventional</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Climb</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Strategy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parallel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Strategy detail settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stepover</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Angle with X-axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>degrees</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Front to back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back to front</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alternating per layer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outside - in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inside - out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The curves that you selected for pocketing contain varying Z-values!
With pocketing the maximum Z-value will be used as reference to set the machining depth.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When using pocketing strategy Offset, a Stepover larger than 50% may result in material leftovers in case of sharp angles in the toolpath.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dlg2DOperationProfilingPage</name>
    <message>
        <source>Profiling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cutting direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shortest route</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conventional</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Climb</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reversed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Strategy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outside /
left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inside /
right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On curve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Support tabs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dogbones</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The custom tabs set for deselected curves and/or changed or removed extra curves have been removed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The custom dogbones set for deselected curves and/or changed or removed extra curves have been removed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The custom dogbones have been removed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The tab height is higher than the material height. The tabs will be truncated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The machining Z level is higher than the Z level of the tabs. No tabs will be visible in the toolpath.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The curves that you selected for profiling strategy Outside/Left or Inside/Right contain varying Z-values!
When the toolpaths or selected curves contain points at the same XY position but at a different height, the algorithm probably has set or will set some incorrect Z-values in the toolpaths. So please check the results before using them.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dlg2DOperationPropertyPage</name>
    <message>
        <source>Select curves</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selection of 1st Vector Operation</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dlg2DOperationRoughingPage</name>
    <message>
        <source>Roughing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layer height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use maximum for this cutter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allowance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XY allowance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add finishing path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Direction (when applicable)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shortest route</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conventional</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Climb</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ramping angle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>degrees</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These roughing options are not used for drilling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot be used for a laser cutter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot be switched off for the first Vector Operation of a Part</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The XY allowance is larger than the diameter of the cutter. This will normally only be useful for a V-Carve cleanup operation.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dlg2DOperationVCarvingPage</name>
    <message>
        <source>V-Carving</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only closed curves can be selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cutting direction (when needed)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conventional</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Climb</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only for conical cutters (V-bits)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Strategy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Depth limitation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unrestricted depth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Z-depth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Material bottom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stepover (when needed)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Curve depth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For the plug part of an inlay the curve needs to be placed at a certain depth. That will make the V-bit remove more material, resulting in a plug that fits in the base part.
The difference between the Curve depth and the Z-depth for the plug is the height of the sawing gap.
More details in the Help file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(only for inlays)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add cleanup operation...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update cleanup operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>V-Carving Depth limitation can not be positive.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>V-Carving Depth limitation may not be lower than material block bottom.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>V-Carving Curve depth should be higher than Depth limitation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The curves that you selected for v-carving contain varying Z-values!
With v-carving the maximum Z-value will be used as reference to set the machining depth.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dlg2DOperationZSettingsPage</name>
    <message>
        <source>Z Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machining depth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z-value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Project vector curves on 3D Part geometry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculation precision in XY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start on horizontal surface below the top of the block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starting depth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free movement height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always stay low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is the height above the Material block (Part)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z-value relative to Z-value of the curve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z-value relative to 3D Part geometry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z-value relative to Starting depth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z-value relative to top of Material block (Part)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Machining depth Z-value has a positive value. This Z-value is defined as depth of the curves, seen from the top of the block, so positive values normally don&apos;t make sense.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are using the Z-values of your vector data (Project parameters). With option &apos;Project vector curves on 3D Part geometry&apos; these Z-values will be ignored.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are using the Z-values of your vector data (Project parameters). With option &apos;Start on horizontal surface below the top of the block&apos; these Z-values will be ignored.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Starting depth of this operation is below the top of the block. Make sure that a previous operation has removed all material above that Starting depth.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgAbout</name>
    <message>
        <source>Version %1 (revision: %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copyright %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Built with Qt %1, running on Qt %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgAnimation</name>
    <message>
        <source>Operation:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toolpath Animation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start playing animation / Pause animation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to previous movement position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to next movement position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to beginning of operation / Go to previous operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to end of operation / Go to next operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop playing animation and go to start of animation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slow down animation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset animation speed to real feedrate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed up animation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kelvora units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NC-program units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show true cutter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show true orientation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>At least one of the animated operations is part of a chain. As the animation will not process the chain, the A-values shown will not be the same as the A-values in the NC file for the complete chain.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VectorData Warning</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgBasic3DWizard</name>
    <message>
        <source>Basic 3D Wizard</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgBitmapContourColorTolerance</name>
    <message>
        <source>Bitmap Contour Generation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use highest Z-value color in bitmap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use lowest Z-value color in bitmap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color tolerance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgBitmapInfo</name>
    <message>
        <source>Bitmap Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pixels:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colours:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 x %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 DPI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 bits per pixel, greyscale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 bits per pixel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgBitmapSettingsXYPage</name>
    <message>
        <source>XY Transform</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1. Bitmap dimensions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use DPI from bitmap file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use custom DPI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DPI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculate from precision on
pixel size : path distance,
using operation:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset to 1:1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep aspect ratio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2. Panning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align to...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitmap resolution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Bitmap dimensions cannot be zero or below zero. Please specify non-zero / non-negative dimensions.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgBitmapSettingsZPage</name>
    <message>
        <source>Z Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relief depth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z-value for white</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z-value for black</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Project bitmap relief on 3D Part geometry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Values relative to top of Material block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Values not used for laser engraving</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Values relative to 3D Part geometry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The relief depth Z-values for black and for white may not be equal (except for laser operations).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Both laser and non-laser Bitmap operations are present.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For non-laser operations the relief depth Z-values for black and for white may not be equal.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One of the Bitmap Z-values has a positive value. These Z-values are defined as depth of the relief, seen from the top of the block, so positive values normally don&apos;t make sense.

However, if the bitmap relief is projected on the Geometry a positive value can be used: for a positive relief on top of the geometry. In that case you may need to make your material block a bit higher (custom block size) to make room for this relief.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgBitmapWizard</name>
    <message>
        <source>Basic Bitmap Wizard</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgCalcProgress</name>
    <message>
        <source>Please wait for calculations to terminate. This may take some time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculating Z-grids, toolpaths and/or simulation.
Completed %1 of %2 calculations...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculating in %1 threads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>and %1 more running calculations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About %1 left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Due to memory limitations, not all CPU cores are utilized for calculations.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scheduled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculating in 1 thread</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgCheckMachine</name>
    <message>
        <source>Machine Check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make sure your machine is ready to receive the toolpaths</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgComPortSettings</name>
    <message>
        <source>Even</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Odd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1.5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Xon / Xoff</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM Port Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bits per second</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data bits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop bits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flow control</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgCutterLibrary</name>
    <message>
        <source>Do you really want to remove this cutter?
&apos;%s&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cutter Library</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cutters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to add cutter.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgCutterSettings</name>
    <message>
        <source>The name of the cutter file is already in use.
It&apos;s not possible to use identical names.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name of the cutter is already in use.
It&apos;s not possible to use identical names.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The tip diameter should be 0 or larger but less than the diameter.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cutting length can&apos;t be larger than the free length.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cutting angle should be greater than 0 and less than 90.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The conical part of a multi-diameter cutter may not be longer than its flute length.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The slope angle should be greater than 0 and less than or equal to 90.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For a multiple-diameter cutter the free length needs to be larger than the flute length.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cutting length shouldn&apos;t be larger than the flute length.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For a multiple-diameter cutter the flute diameter cannot be the same as the shaft diameter.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The automatic spindlespeed cannot exceed the maximum spindlespeed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ball nose</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ball nose with flat tip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conical (V-bit)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conical with flat tip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conical with ball tip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Special</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cutter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name of the cutter is obligatory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name of the cutter file is obligatory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notes...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multiple diameter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>degr.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shaft diameter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slope angle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flute length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flute diameter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cutting length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculate cutting length from cutter diameters and cutting angle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tip diameter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculate tip diameter from shaft diameter, cutting length and cutting angle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cutting angle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculate cutting angle from cutter diameters and cutting length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speeds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum spindlespeed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rpm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatically set speeds when selecting this cutter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feedrate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spindlespeed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tool change command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tool number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corner radius</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum S-value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This combination of cutter dimensions is not possible, the cutting length will be set to the free length.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This combination of cutter dimensions is not possible, the tip diameter will be set to 0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This combination of cutter dimensions is not possible, the tip diameter will be set to half the flute diameter.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In case of a rotational Part, a simulation using this cutter might not be totally correct.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cutter Property Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cutting length is smaller than or equal to the nose height. Roughing layers and drilling will not be possible, and the toolpaths may not go deeper than the cutting length.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgCutterSpecialSettings</name>
    <message>
        <source>Chainsaw</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circular saw / Disc cutter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rounded disc cutter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horizontal cutter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hot wire</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Laser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Special Cutter Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This cutter can be selected only with geometry and bitmap operations.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This cutter can be selected only with vector and bitmap operations.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This cutter can be selected only when the machine definition and the postprocessor have been set to use hot wire.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This cutter can be selected only when the machine definition and the postprocessor have been set to use laser.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Milling cutter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diameter (D)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thickness (T)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum layer height (H)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Length (L)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Swap Y and Z coordinates in the NC file,
to use this toolpath with a vertical cutter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nozzle diameter (D)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nozzle slope height (S)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nozzle tip diameter (T)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beam length (L)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beam width / Kerf (B)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WARNING:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For these special cutters Kelvora cannot check if the operation parameters are valid.
So take care:  it is possible to enter settings that will create incorrect toolpaths.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgDataInfo</name>
    <message>
        <source>Path:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dimensions:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delta</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgDefaultVectorDogBones</name>
    <message>
        <source>Default Vector Dogbone Fillets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bone type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T-bone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y-bone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H-bone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slot thickness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore / Smallest line segment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Material thickness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tolerance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slot angles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>deg.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgDefaultVectorProfilingTabs</name>
    <message>
        <source>Default Vector Support Tabs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fixed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tab length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Percentage of
cutter diameter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tab height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Percentage of
material height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto generation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Positioning distance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance overrides</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include both X-extremes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include both Y-extremes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgEditCurveDogBones</name>
    <message>
        <source>Set Vector Dogbone Fillets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Bone

Click on line segment to add complete bone, if possible.
Click on point to add one bone end only.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Bone End</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of bones</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto generation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgEditCurveProfilingTabs</name>
    <message>
        <source>Set Vector Support Tabs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of tabs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Items Visible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Toolpaths</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mouse Panning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mouse Zooming</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mouse Zoom Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mouse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display translated coordinates</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgEditCurveSelection</name>
    <message>
        <source>Select Curves</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Curves

Click curve to select curve
Draw box from left to right around curves to select multiple curves
Draw box from right to left over curves to select multiple curves

SHIFT: add to selection
CTRL: remove from selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mouse Panning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mouse Zooming</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mouse Zoom Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Toolpaths</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Items Visible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optional Extra Curves...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of selected curves</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show all / none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CAD Layers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CAD Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mouse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display translated coordinates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Curve Selection - Inlay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Curve Selection - Profiling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Curve Selection - Pocketing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Curve Selection - V-Carving</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Curve Selection - Drilling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Strategy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On curve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outside / 
left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inside /
right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cutting direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shortest route</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reversed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conventional</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Climb</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parallel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stepover</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Strategy detail settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outside - in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inside - out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alternating per layer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Front to back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back to front</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Angle with X-axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>degrees</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meander</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only for conical cutters (V-bits)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Depth limitation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unrestricted depth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Z-depth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Material bottom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stepover (when needed)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Curve depth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(only for inlays)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cutting direction (when needed)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Peck drilling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Peck depth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retraction Z-value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visibility</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgEditFreeformSegment</name>
    <message>
        <source>Draw Rectangle / Square

Hold SHIFT for square</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draw Ellipse / Circle / Regular Convex Polygon

Adjust Number of points for different types of a Regular Convex Polygon.

SHIFT:  keep aspect ratio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Polygon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo the last action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo the last undone action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate contour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Material block of current part</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Area of current operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mouse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display translated coordinates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Freeform Area of Operation &apos;%1&apos; of Part &apos;%2&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Polygon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draw Polygon

    ALT: snap points to geometry points
    SHIFT: create lines at 15° angles
    SHIFT+CTRL: create lines at 5° angles
    CTRL: create lines at 1° angles

Click right mouse button to finish the polygon
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Polygon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adjust Boundary

Points:
    move single point
    ALT: snap point to geometry points
    CTRL: resize polygon
    SHIFT: resize, keep aspect ratio
    SHIFT+CTRL: resize, keep X or Y size

Outside points:
    rotate polygon
    SHIFT:  rotate 15°
    SHIFT+CTRL:  rotate 5°
    CTRL:  rotate 1°

Lines:
    move line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adjust</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Point To Polygon

    ALT: snap point to geometry points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Points From Polygon

Click point to delete point
Draw box around points to delete multiple points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select contour from project</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgEditGeoTabs</name>
    <message>
        <source>Items Visible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Front View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mouse Panning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mouse Zooming</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mouse Zoom Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add New Tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draw New Tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resize or Rotate Tab

Points:
    resize tab
    SHIFT: resize, keep aspect ratio
    SHIFT+CTRL: resize length or width only

Outside points:
    rotate tab
    SHIFT:  rotate 15°
    SHIFT+CTRL:  rotate 5°
    CTRL:  rotate 1°

Lines:
    move line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate Tab 90° counterclockwise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate Tab 15° counterclockwise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate Tab 15° clockwise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shape</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync all ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boundaries of tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boundaries of geometry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mouse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display translated coordinates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Geometry Support Tabs Of Part &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draw</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a tool by pressing a button,
see the tooltips for tool usage.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>support tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A support tab can not have a dimension of 0.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgEditSegment</name>
    <message>
        <source>Move</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>degr.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mouse position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display translated coordinates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Area Of Operation &apos;%1&apos; Of Part &apos;%2&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Material Block Of Part &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adjust Boundary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draw New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Material block of current part</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boundaries of CAD data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Area of current operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y maximum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z maximum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R minimum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R maximum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>material block</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgExportGrid</name>
    <message>
        <source>Export ZGrid As...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtype</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Simulation As...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitmap File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XYZ File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An error occured while exporting the grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Grid Error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgExtraCurves</name>
    <message>
        <source>Optional Extra Curves</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extra curves generation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Curve at block edge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Curve around selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do not create enclosed curves</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip selection for toolpath calculations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate / Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Offset for the Curve around current selection may not be zero.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have not made a curve selection in the Edit Curve Selection dialog. So you cannot use option &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgFileBugReport</name>
    <message>
        <source>Create Problem Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The problem report is a ZIP file that holds the current project with its data files and the files of its machine, postprocessor and cutters, and a text about this computer: operating system, processor, memory, screens, graphics driver and 3D mouse. It holds no other settings and no passwords.

Describe the problem below: what you did, what happened and what you expected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Problem Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZIP files (*.zip)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to create the problem report &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The problem report was saved as &apos;%1&apos;. Please send it to the support with your description.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgGeometryInfo</name>
    <message>
        <source>Geometry Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of triangles:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of vertices:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgGraphicsCard</name>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vendor: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Renderer: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shading language version: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extensions (%1):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Graphics Card Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vendor:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Renderer:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shading language version:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgInitialSettings</name>
    <message>
        <source>Kelvora Welcome Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Congratulations with the successful installation of Kelvora %1!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please choose one of the machines shown below</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Before you can actually use Kelvora, you should first select a default machine. In case your machine is not in the list, press the Help button for more information.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please choose a measurement unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>inch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Which project type do you want as your default project?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vector: most of my projects will use 2D files (DXF/SVG/EPS/AI)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry: most of my projects will use 3D files (STL/3MF/DXF)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitmap: most of my projects will use image files (BMP/JPG/PNG/TIF/GIF)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note: You can change your selections later if needed, via the &apos;Options&apos; menu.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name of the machine is obligatory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The measurement unit is obligatory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The project type is obligatory.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgItemsVisibleForSetGraphically</name>
    <message>
        <source>Vector curves</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry, rendered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show downward faces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry, wireframe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove hidden lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry, points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitmap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translucent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Material block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3D support tabs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show as wireframe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Workpiece zero-point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Untranslated zero-point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toolpath</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show arrows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show rapid movements</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Items Visible for Set graphically</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CAD Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgMillingMachineAdvancedSettings</name>
    <message>
        <source>Advanced Machine Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Miscellaneous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machining time correction factor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Milling strategy settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Strip curved movements at constant Z-level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow Rapid mode for all upgoing peck drill movements</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgMillingMachineHotWireSettings</name>
    <message>
        <source>Hot Wire Machine Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Has hot wire option</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hot wire position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hot wire unit and spindle motor on different positions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X offset to milling cutter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The postprocessor is not yet configured for hot wire usage.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgMillingMachineLaserSettings</name>
    <message>
        <source>Laser Machine Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Has laser option</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Laser position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Laser unit and spindle motor on different positions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X offset to milling cutter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y offset to milling cutter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Laser power</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The postprocessor is not yet configured for laser usage.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgMillingMachineLibrary</name>
    <message>
        <source>Do you really want to remove this machine?
&apos;%s&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine Library</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to add machine.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgMillingMachineRotarySettings</name>
    <message>
        <source>The &apos;Maximum block radius&apos; (Rotary Settings) should be larger than 0.00 and smaller than the Z-dimension of the working area (currently %s).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The &apos;Distance between 4th axis and 5th axis&apos; (Rotary Settings) should be larger than or equal to 0.00 and smaller than the Z-dimension of the working area (currently %s).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotary Machine Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4th axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Has rotation axis (CNC-controlled A-axis)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum block radius</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum rotational feedrate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>deg/min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A-values may exceed 360°</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Truncates the current A to a value between 0° and 360° for each new NC file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subdivide angles larger than 180 degrees</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write Y=0 in first movement command for rotary machining</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Has 4th axis parallel to Y (swap X and Y coordinates in the NC file)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use B command for this 4th axis (so also swap A and B)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5th axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Has second rotation axis (B-axis)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CNC-controlled (trunnion-style machine)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual (machine with 4th axis tilt option)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance between 4th axis and 5th axis</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgMillingMachineSettings</name>
    <message>
        <source>The name of the machine file is already in use.
It&apos;s not possible to use identical names.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name of the milling machine is already in use.
It&apos;s not possible to use identical names.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The default feedrate should be equal to or between the minimum and maximum feedrate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The default spindlespeed should be equal to or between the minimum and maximum spindlespeed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name of the machine is obligatory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notes...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name of the machine file is obligatory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Postprocessor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No postprocessor selected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Library...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Working area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The values of the working area should be positive!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic tool changer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The number of tools in the machine is always 1 or more.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feedrate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spindlespeed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rpm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spindle dimensions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collet diameter (C)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Define motor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motor diameter (M)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toolholder height (H)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotation axes...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Laser...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hot wire...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgMillingTime</name>
    <message>
        <source>Estimated Machining Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of Operations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total length of Toolpath</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Theoretical Machining Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For your machine the correction factor is %1, so the estimated real Machining Time is</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always show this dialog after calculating toolpaths</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgMissingTool</name>
    <message>
        <source>Missing Cutter Replacement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The following cutter could not be found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Here you can select a replacement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press Skip to replace with the default cutter for the relevant operation type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatically apply already known replacements</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missing Machine Replacement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The following machine could not be found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press Skip to replace with the default machine of the default project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>in</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgNCCode</name>
    <message>
        <source>NC Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User defined commands</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show example</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide example</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgNSidedWizard</name>
    <message>
        <source>NSided Wizard</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgNcProgNumber</name>
    <message>
        <source>NC-Program File Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Here you can see and edit the new NC-program file number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New file number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of positions</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgNotes</name>
    <message>
        <source>Notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optional user notes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgOperation</name>
    <message>
        <source>Apply to chain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This operation is used in the simulation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes that apply to the simulation will cause the simulation to be reset.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgOperationAdvancedPage</name>
    <message>
        <source>Advanced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ambient skipping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip hor. ambient</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip hor. + ver. ambient</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip total ambient</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore enclosed ambient</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertical surfaces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do not check for vertical surfaces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Assume vertical surface at specific height/step ratio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collision checks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable shaft collision detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable collet collision detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Also motor collision detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start / End</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extra NC Commands</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertical surfaces ratio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are using a multiple diameter cutter, and you have disabled the shaft collision detection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use these settings only when you are very sure that the thicker shaft will not hit the geometry.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The only advantage of disabling is that the calculation time will be shorter, so disable this setting only for very long calculations.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgOperationBordersPage</name>
    <message>
        <source>Borders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size of borders of area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extra for cutter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No extra </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cutter stays within area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uniform</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X, left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y, front</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X, right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y, back</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgOperationGeneralPage</name>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cutter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Library...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feedrate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mm/sec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spindlespeed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rpm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Precision</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance between toolpaths</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stepsize along toolpath</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The toolpath distance will be rounded to:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(c=circumference of cylinder) / (whole number &gt;= 3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The precision values will be rounded to:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(d=diameter of cutter) / (odd number)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Laser power settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Power for white</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Power for black</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Laser settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overscan border</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>inch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pass count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name of the operation is obligatory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The stepsize will be rounded to:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(t=thickness of cutter) / (odd number)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have selected a Special cutter, which means that the resulting toolpaths might not be what you expect.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use this cutter only if you know how to use it; for more information read the Help information on Special cutters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flat surface or Relief surface?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In a bitmap project the gray values normally are used to create a 3D relief.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>However, you selected a laser cutter, and laser engraving a bitmap will mostly be done on a flat surface.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What surface type are you using?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flat: Kelvora will then set the Z-values for both black and white to 0 (in the Part parameters).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relief</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relief: The laser toolpaths will follow the 3D bitmap relief. The relief then needs to be CNC machined first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You selected a multiple-diameter cutter for an operation that travels deeper than its flute length. This may cause a problem, as the thicker shaft may collide with unmachined material.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For Vector toolpaths this problem will be clear.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For Geometry toolpaths this may happen with material outside the operation area (so when the block on the machine is larger than the area to be machined), and when strategy &apos;Contour only&apos; is combined with roughing layers.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>So check your toolpaths very carefully, or use a single-diameter cutter.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgOperationMovementPage</name>
    <message>
        <source>Movement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cutting direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conventional</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Climb</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meander</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dynamic feedrate control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feedrate for plunge movements</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>% of feedrate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feedrate for high chip loads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feedrate for first movements</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free movement height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always stay low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optimization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(only optimizes sorting)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are combining the Helix strategy with Roughing layers and with Sorting. Note that after sorting the toolpath in each of the lower layers will no longer be one continuous helix. The resulting toolpath also will contain many positioning movements. It is best to only use a Helix toolpath when finishing.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgOperationRoughingPage</name>
    <message>
        <source>Roughing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layer height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use maximum for this cutter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Complete all layers per island</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skin thickness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ramping angle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>degrees</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protect vertical surfaces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Not possible with Tilt Option)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot be used for horizontal cutter and a hotwire cutter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot be switched off for the first Bitmap Operation of a Part</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot be switched off for the first Geometry Operation of a Part</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Roughing layers are not possible with the selected cutter.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please read the Help for more information.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Roughing layer height should be equal to or smaller than the maximum layering height of the cutter and may not be zero.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The currently selected cutter is not suitable for roughing layers.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cutting length of this cutter is smaller than or equal to the nose height, so it should not go deeper than the cutting length.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The currently selected cutter may not be suitable for roughing layers.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For more information read the Help about the maximum layering height of a cutter (Operation parameters, tab Roughing).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgOperationSegmentPage</name>
    <message>
        <source>Area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Area to be machined</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use material block (Part)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use material block above rotation axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use geometry area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use bitmap area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom rectangular</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Freeform</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use area of 1st Geometry Operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set graphically...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set freeform...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boundaries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>degr.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display translated coordinates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use area of 1st Bitmap Operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 cannot cover more than 360 degrees, otherwise the toolpaths will overlap.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 angles should be between -360 and 360 degrees, as your machine definition does not allow A-values above 360 degrees. You can change that in the Advanced Machine Settings, by checking option &apos;A-values may exceed 360&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have selected a freeform area, but you have not defined a contour for this operation area yet. The Operation area will be reset to &apos;Use material block&apos;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgOperationStartEndCommands</name>
    <message>
        <source>Operation Start/End Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User defined</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Z-axis to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Y-axis to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move X-axis to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move A-axis to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move B-axis to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>degr.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rapid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Before operation commands</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After operation commands</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WARNING:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You need to be very careful here, these extra movements may damage your part, cutter and/or machine.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgOperationStrategyPage</name>
    <message>
        <source>Strategy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parallel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crosswise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circular</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waterline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contour only</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgOperationStrategySubsampling</name>
    <message>
        <source>Surface Sampling Refinement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refinement factor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Changing this factor, influences calculation time)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no refinement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fits most cases</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gridsize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>calculation time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>default</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgOperationTiltOptionPage</name>
    <message>
        <source>Tilt Option</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tilt angle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>degrees</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Also set this angle manually on the machine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Also set this angle in the Extra NC commands, on the Advanced tab</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgPart</name>
    <message>
        <source>Show tabpages for:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vector settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitmap settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note that the operations will not be changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Part Parameter Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes that apply to the simulation will cause the simulation to be reset.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgPartAmbient</name>
    <message>
        <source>Ambient</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level of ambient area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Equal to bottom level of material</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Equal to top level of material</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display translated coordinates</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgPartGeneral</name>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use rotation axis (XZA paths)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use rotation axis tilt option</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Vector Operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Geometry Operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Bitmap Operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use 5th axis as rotation axis tilt option</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name of the part is obligatory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabling the rotation axis for this project will:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- Set Zero-point Z Translation to &apos;none&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- Disable inverse milling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- Change the default support tabs (2 cylinders instead of 4 blocks)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- Set operation areas to &apos;use material block above rotation axis&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- Set operation borders to &apos;no extra&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- For Projects without Geometry data, set Material Block to cylindrical</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabling the tilt option for this project will:
- Set borders to &apos;no extra&apos; for all Geometry and Bitmap operations
- Disable the simulation</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgPartSegment</name>
    <message>
        <source>Material</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Material block definition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use whole geometry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use upper half of geometry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use all CAD data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set custom boundaries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set custom size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shape</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set graphically...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boundaries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display translated coordinates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The area to be machined can also be limited per operation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cylindrical, centered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rectangular, centered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rectangular, eccentric</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>material block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The geometry seems to (partly) fall outside the Material Block.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgPartSimulationPage</name>
    <message>
        <source>Simulation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Medium</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>steps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compare with geometry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check if removed too much (RED)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check if rest material left (GREEN)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tolerance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgPartSupport</name>
    <message>
        <source>Support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Support tabs to be created</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t use support tabs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use default tabs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom tabs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use tabs of 1st part</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Two default tabs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Four default tabs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The default support tab file &apos;%1.stl&apos; could not be loaded.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgPartTransform</name>
    <message>
        <source>Transform</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4. Inverse milling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Male to female</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3. Rotation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>degrees</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0. Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center geometry</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgPartTranslate</name>
    <message>
        <source>Zero-point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XY Translation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To positive X&amp;Y for material block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make center of material block zero</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To negative X&amp;Y for material block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To positive X&amp;Y for cutterpositions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance to material block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resulting translation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z Translation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make top
of block zero</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make center
of block zero</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make bottom
of block zero</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X Translation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To positive X for material block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To positive X for cutterpositions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To negative X for material block</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgPostProcessorFeedratePage</name>
    <message>
        <source>Calculation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feedrate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use feedrate command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write only if changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Inverse Time Feedrate for rotary movements</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Angular Feedrate for rotary movements</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotary Feedrate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Using Inverse Time Feedrate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 / movement time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch Commands</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Using Angular Feedrate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>angle / movement time</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgPostProcessorGeneralPage</name>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name of the postprocessor is obligatory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notes...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name of the postprocessor file is obligatory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line numbering</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start at line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Increment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leading zeroes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop at line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NC-program-file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kb</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extension</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New line decimal values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decimal character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name of the postprocessor file is already in use.
It&apos;s not possible to use identical names.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name of the postprocessor is already in use.
It&apos;s not possible to use identical names.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 leading zeroes bounds the line number between %2 and %3, therefore an increment of %4 is not allowed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 leading zeroes bounds the line number between %2 and %3, therefore a start value of %4 is not allowed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The value for Stop at line (General tab) is incorrect.
Enter an integer between 0 and %1.
The value cannot exceed the number of End commands (Start/End tab).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With the New line decimal values, a value of 0 may not be followed by a non-zero value. All other values of 0 will be ignored.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgPostProcessorLaserPage</name>
    <message>
        <source>Laser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use laser option</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Laser mode command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suppress Tool Change command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Laser power command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Spindlespeed command
(speed 0 means off)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom S-value commands</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Positions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decimals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Factor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Both custom power commands should be filled in.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The spindlespeed command is not used, so it cannot be used for laser powering.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hot Wire</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use hot wire option</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hot wire mode command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Axes (only for G-code postprocessors)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Character for Z-axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use two slave axes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Character for X slave axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Character for Z slave axis</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgPostProcessorLibrary</name>
    <message>
        <source>Do you really want to remove this postprocessor?
&apos;%s&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PostProcessor Library</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PostProcessors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to add postprocessor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This postprocessor is not used in your current project, so any changes won&apos;t influence the NC-files generated in this project.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgPostProcessorMovementPage</name>
    <message>
        <source>Movement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only for first movement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coordinates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Positions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decimals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Factor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write only if changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Also sign positive values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip trailing zeroes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Separator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Order/Required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Angle unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An invalid coordinates order was specified! Each coordinate type (X,Y,Z,A and B) must have one occurence.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One or more default fields contain a wrong value. The default fields should contain a number or a double quoted text string.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgPostProcessorPropertyPage</name>
    <message>
        <source>Example:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Positions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decimals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Factor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Place on separate line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Place before movement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Place after movement</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgPostProcessorSpindlespeedPage</name>
    <message>
        <source>Rapid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rapid movement method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use other start command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rapid command is incomplete.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>only for first movement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use maximum feedrate value of machine, which is set in the machine library</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spindlespeed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use spindlespeed command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Place on separate line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Place after first movement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply the Dynamic feedrate control percentages also on the Spindlespeed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgPostProcessorToolchangePage</name>
    <message>
        <source>Start/End</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start commands</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End commands</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show example</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide example</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tool Change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use change-command in NC-program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tool nr.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use pause-command in NC-program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause command is incomplete.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use new NC-program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tool change settings are incomplete.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgPreferences</name>
    <message>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgPreferencesAdvancedPage</name>
    <message>
        <source>Advanced</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgPreferencesColorsPage</name>
    <message>
        <source>Background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View orientator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Working area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vector curves</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Curves/tabs selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Curves/tabs mouseover</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry wireframe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry rendered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Material block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry support tabs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Workpiece zero-point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Untranslated zero-point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simulation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Area to be machined</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z-Grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rendered Z-Grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toolpath</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reduced feedrate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1st</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2nd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3rd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4th</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Kelvora Defaults</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgPreferencesGeneralPage</name>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File locations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fill with last used folder on exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drivers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Kelvora Defaults</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available languages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for updates when exiting the program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Data Directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Drivers Directory</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgPreferencesNCOutputPage</name>
    <message>
        <source>Printer driver</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>External program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No NC program has been specified!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>External NC program does not exist!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>External NC program is not an executable file!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NC Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output path for &apos;Write NC-program&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Data path (&apos;General&apos; tab)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Destination for &apos;Send Toolpaths/NC-program To Machine...&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setup...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Kelvora Defaults</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select NC File Output Directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No NC machine name filled in!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The specified NC machine could not be found!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferences Error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgPreferencesUnitsPage</name>
    <message>
        <source>Units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measurement unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>inch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feedrate units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use from postprocessor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These settings do not influence the units used when writing an NC program, those are set via the PostProcessor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In case your machine requires this new unit, please check your postprocessor to make sure the unit for the coordinates is the same (at the Movement-tab).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgPreferencesWizardPage</name>
    <message>
        <source>Wizard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Material block size for wizard &apos;Two sides, manual flip&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Floating size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fixed size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Kelvora Defaults</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgProgress</name>
    <message>
        <source>Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgProject</name>
    <message>
        <source>Note that the default machine will not be changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes that apply to a simulation will cause the simulation to be reset.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No valid machine configured.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The postprocessor &apos;%s&apos; for this machine could not be set. The first postprocessor in the list is chosen instead.
Possibly the postprocessor file was deleted. Please restore the postprocessor file and restart Kelvora or select a different postprocessor in the Machine definition.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Project Parameter Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transform...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File info</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgProjectAdvanced</name>
    <message>
        <source>Advanced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;Always show&apos; settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore the project-specific &apos;Always show&apos; settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgProjectBitmap</name>
    <message>
        <source>Bitmap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitmap file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to unload?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgProjectChaining</name>
    <message>
        <source>Chaining</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unchained operations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chained operations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete this chain?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>At least 1 chain was not created, because there were not enough items in the chain.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgProjectDataPage</name>
    <message>
        <source>Add...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to remove %1?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgProjectGeneral</name>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filepath</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notes...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Library...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In order to change the type of the default project (vector/geometry/bitmap) 
edit the default part parameters and make the first operation of the required type.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The names of the parts should be unique within this project, please make sure all part names are unique within this project.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Project Parameter Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The supporttabs of the 1st part might be changed. Check all other parts with the Support-setting &apos;Use tabs of 1st part&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you really want to remove this part
&apos;%s&apos; ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The speed values and units of all the operations, have been reset to the default values of the machine you&apos;ve selected.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgProjectGeometry</name>
    <message>
        <source>Geometry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip backfaces with calculations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flip normals</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgProjectNotes</name>
    <message>
        <source>Project Notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgProjectVector</name>
    <message>
        <source>Vector</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vector files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Z-values (vector support tabs are not possible when used)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For rotary parts do NOT wrap around cylinder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preserve curve direction when loading (might take more time)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reloading may influence the curve selections:
Curves in a custom selection (for Profiling, Pocketing and/or Drilling) that have been changed in the new file, will no longer be selected. Are you sure you want to reload %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changing this setting may invalidate custom curve selections.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The files will be reloaded on apply.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to change this setting?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgQmlWizard</name>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Debug logging enabled!

Log file location:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, line %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The custom wizard has an error:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The page&apos;s script was stopped. Cancel the wizard to get the previous project back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The custom wizard&apos;s script ran for more than %1 s without returning and was stopped.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgRotationWizard</name>
    <message>
        <source>Rotation Wizard</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgSaveGeometry</name>
    <message>
        <source>Save Geometry Data Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By default Kelvora will save your geometry without the Part transformations. The geometry transformations on project level will be applied anyway.

However, you can choose to apply one or more of the transformations in your currently active part while saving.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include the following:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Including the support tabs and translation is possible only if the transformations (if any) are included as well.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center geometry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Support tabs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgSaveOptions</name>
    <message>
        <source>Scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mirror</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgSaveVector</name>
    <message>
        <source>Save Vector Data Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By default Kelvora will save your vector data without the Part transformations. The vector transformations on project level will be applied anyway.

However, you can choose to apply one or more of the transformations in your currently active part while saving.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include the following:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Including the translation is possible only if the transformations (if any) are included as well.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Panning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation (only X and Y)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgScriptRunning</name>
    <message>
        <source>Running the script %1 ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopping the script ...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgSelectProjectItem</name>
    <message>
        <source>Choose part to edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose operation to edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose default operation to use</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgSetCentre</name>
    <message>
        <source>Set Centre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mouse position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display translated coordinates</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgSimulationItems</name>
    <message>
        <source>The multiple diameter cutter &apos;%1&apos; which is used in Operation &apos;%2&apos; has a cutting length that is longer than the flute length. The simulation might not be totally correct.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simulation Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When skipping one or more previous operations the resulting simulation may be obscured by material that should have been removed by those operations.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operations to Simulate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check all / none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculate</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgStart</name>
    <message>
        <source>Start - Choose an action!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start new project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use wizard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use dialogs:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vector project (2D)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry project (3D)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitmap project (relief)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use samples folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open existing project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recent projects:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open sample project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visit website:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read tutorial (web)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View tutorial videos (web)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visit user forum (web)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show this start screen on startup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>/download/manuals.php</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>/support/videos.php</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>/forum/forum.php</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgSyncGeoTabs</name>
    <message>
        <source>Sync Geometry Support Tabs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set all shapes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set all lengths</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set all widths</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set all heights</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set all Z positions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgToolLibrary</name>
    <message>
        <source>&lt;name filter&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It&apos;s not possible to remove this item because it is in use in the current project, in the default project, or (for a postprocessor) in a machine definition. A postprocessor can only be removed when it is not configured in any of the machine definitions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid file name</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgTransformData</name>
    <message>
        <source>1. Scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uniform</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scale factors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2. Mirror</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In Y-Z plane (invert X)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In X-Z plane (invert Y)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In X-Y plane (invert Z)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3. Rotation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>degrees</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4. Translation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgTransformGeometry</name>
    <message>
        <source>Geometry Transformation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transformations only for this geometry file. Can be used to position the contents of this file relative to all other CAD data.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgTransformVectorData</name>
    <message>
        <source>Vector Data Transformation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transformations only for this vector file. Can be used to position the contents of this file relative to all other CAD data.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgTranslationAlignment</name>
    <message>
        <source>Align Vector Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align Bitmap Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X Alignment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y Alignment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Front</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align sides of the vector data with same side of</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align sides of the bitmap with same side of</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CAD zero-point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vector data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitmap data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom Material block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You need to select an alignment first!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgTwosidedWizard</name>
    <message>
        <source>Two sided Wizard</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgVCarveFlattening</name>
    <message>
        <source>Here you can let Kelvora generate a cleanup operation for the current V-Carve operation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pocketing operation settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cutter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XY allowance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Operation will be added when pressing OK.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The generated Operation may become incorrect when the V-Carve operation is edited.
In that case use the Update button to fix it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Curve selection, Speeds and Machining depth will be copied from the V-Carving operation.
The XY allowance has been calculated from the depth and the angle of the V-cutter.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An extra curve at the block edge is used.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgVecInlayWizard</name>
    <message>
        <source>Basic Vector Wizard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>V-Carving</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Base</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plug</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgVectorInfo</name>
    <message>
        <source>Vector Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of curves:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of points:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2 open, %3 closed, %4 single points)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgVectorSettingsTransformPage</name>
    <message>
        <source>Transform</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3. Rotation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>degrees</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4. Panning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align to...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgVectorWizard</name>
    <message>
        <source>Basic Vector Wizard</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgViewDefaultObjects</name>
    <message>
        <source>Default Items Visible</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgViewDefaultViewpoint</name>
    <message>
        <source>Default Viewpoint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X-rotation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y-rotation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z-rotation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>degrees</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy from active view</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgViewObjects</name>
    <message>
        <source>Items Visible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simulation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Areas to be machined</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translucent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z-grids</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z-grids rendered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toolpaths</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View orientator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use fog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Working area of the milling machine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CAD Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vector curves</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry, rendered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show downward faces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry, wireframe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove hidden lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry, points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitmap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show arrows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show rapid movements</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parts &amp;&amp; Operations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Material block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3D support tabs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show as wireframe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Workpiece zero-point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Untranslated zero-point</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgViewPartInformation</name>
    <message>
        <source>Vector</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitmap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Material</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Part Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use translated coordinates</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgViewViewpoint</name>
    <message>
        <source>Viewpoint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X-rotation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y-rotation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z-rotation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>degrees</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X-panning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y-panning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zooming</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgViewsLayout</name>
    <message>
        <source>Views Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync the Items Visible settings between all views</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgWizardBase</name>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to cancel the Wizard?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please note that the Kelvora project might not be consistent if you don&apos;t complete the wizard!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DoubleSeparatorToolTip</name>
    <message>
        <source>Real Number Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kelvora uses a point as decimal separator.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EditCurveDogBonesControl</name>
    <message>
        <source>No dogbones have been generated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete all dogbones?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EditCurveProfilingTabsControl</name>
    <message>
        <source>The current tabs will be removed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No tabs have been generated. The Auto positioning distance might be too large.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EditDialogFrame</name>
    <message>
        <source>Items Visible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Front View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mouse Panning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mouse Zooming</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mouse Zoom Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom All</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EditFreeformSegmentControl</name>
    <message>
        <source>This project has both geometry data and bitmap data loaded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Would you like to generate a contour from the geometry or from the bitmap?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitmap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This vector file does not contain any (correctly) closed polylines.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vector File Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The polygon needs at least 3 points. Deleting this point will delete whole polygon.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This polygon only has 2 points, therefore it will be deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are no polygons left. Therefore it is impossible to add point. First you need to draw a new polygon.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EditGeoTabsController</name>
    <message>
        <source>Automatic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Centre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A support tab can not have a dimension of 0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Part Parameter Error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EditOperationGui</name>
    <message>
        <source>The Roughing layer height</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EditScaleGui</name>
    <message>
        <source>Dimensions</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EditVectorOperationGui</name>
    <message>
        <source>No Layer selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The space in between the tabs should be at least the size of a tab and at least twice the cutter diameter.

The &apos;Auto positioning distance&apos; is measured from the center of the tabs. So the &apos;Auto positioning distance&apos; should be at least twice the &apos;Tab length&apos; and at least &apos;Tab length&apos; + twice the cutter diameter.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The &apos;Minimum number&apos; can not be larger than the &apos;Maximum number&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slot angle minimum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slot angle maximum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The slot size cannot be smaller than the cutter diameter.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The &apos;Minimum angle&apos; can not be larger than the &apos;Maximum angle&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExtMessageDialog</name>
    <message>
        <source>Click here for help</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileDialog</name>
    <message>
        <source>You are using the non-standard filename extension &quot;%1&quot;.
Are you sure you want to save your file as &quot;%2&quot;?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File %1 and one or more files &apos;%2&apos; already exist and may be overwritten.
Do you want to continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One or more files &apos;%1&apos; already exist and may be overwritten.
Do you want to continue?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FinishingPageController</name>
    <message>
        <source>The cutting length of this cutter is smaller than or equal to the nose height, so it should not go deeper than the cutting length.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation Parameter Warning</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GeoMultiSidedMaterialPageController</name>
    <message>
        <source>The size of the material block may not be smaller than the size of the model.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The minimum R value for the cylinder shape material block (absolute value) may not be larger than the maximum R value.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GeoSupportTabsController</name>
    <message>
        <source>Some support tabs have an orientation that can&apos;t be achieved via the user-interface (you have used a custom wizard or a script).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current orientations make editing the tabs impossible.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Because of this it is only possible to resize existing support tabs.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GeoTwoSidedMaterialPageController</name>
    <message>
        <source>The milling depth cannot exceed the block height.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The size of the material block may not be smaller than the size of the model.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KvApp</name>
    <message>
        <source>Helpfile cannot be found (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to launch Qt Assistant (%1).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KvMainWindow</name>
    <message>
        <source>Machine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (needs to be enabled in the Preferences)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send Toolpaths to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send NC-program File to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add &amp;Geometry File...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load &amp;Geometry File...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add &amp;Vector File...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load &amp;Vector File...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KvNCListView</name>
    <message>
        <source>Are you sure you wish to delete the selected file(s)?
This will permanently delete the file(s).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error occurred while deleting file.
It might be that the file was not found, the file was locked by another program or that deleting privileges were not sufficient.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NC-Program-files (*.%1);;All Files (*.*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open NC File</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KvNaviViewSet</name>
    <message>
        <source>Project Tree</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NC Files</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KvProjectTreeView</name>
    <message>
        <source>Do you really want to remove this part
&apos;%1&apos; ?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KvStatusBar</name>
    <message>
        <source>inch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For Help, press F1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No data files loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multiple geometry files loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multiple vector files loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Various data files loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vector file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitmap file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cutter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Block dimensions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machining level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (projection)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Vector file loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Precision</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Bitmap file loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Geometry file loaded</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KvThumbWheelPanX</name>
    <message>
        <source>PAN</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KvThumbWheelRotY</name>
    <message>
        <source>ROTATE</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KvThumbWheelZoom</name>
    <message>
        <source>ZOOM</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LanguageManager</name>
    <message>
        <source>Error in the Kelvora Preferences that are stored on this computer: language setting &apos;%1&apos; is too long. It should be a two character code, like &apos;en&apos;, &apos;nl&apos;, &apos;de&apos;, etc. Please select a language in the Kelvora Preferences (Options menu).

Kelvora will now start in English.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error in the Kelvora installation on this computer.
For language &apos;%1&apos; the following translation files are missing:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The standard buttons in the user interface will not be translated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kelvora will now start in English.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LineEdit</name>
    <message>
        <source>%1 can not be empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is invalid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LineEditFileTitle</name>
    <message>
        <source>Filename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 should not include drive, path or extension.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is invalid</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LineEditNumBase</name>
    <message>
        <source>%1 should be between %2 and %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 should be higher than %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 should be lower than %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 may not be lower than %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 may not be higher than %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <comment>value of a number</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainControl</name>
    <message>
        <source>Save changes to &apos;%1&apos;?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to load file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
(code %1%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes that apply to a simulation will cause the simulation to be reset.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading a newer OpenGL compatible display driver might help.
For more information see the Help.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This warning may also occur when working on a virtual machine or via remote desktop, in that case a driver update is pointless.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your current display driver supports OpenGL Version %1. However, Kelvora works best using OpenGL Version %2 (or newer). We advise to update your display driver.

Using your outdated driver Kelvora will still work, however not at its full potential:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limited graphics capabilities (no retained mode rendering, no anti-aliasing)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Poor performance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to use &apos;Print Image&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to use &apos;Generate contour&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OpenGL driver version not optimal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OpenGL extension missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your graphics card does not support sufficient OpenGL extensions for this option.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It seems that the last time Kelvora was run, it crashed when drawing the simulation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try disabling &apos;Use buffering when rendering the simulation&apos; in &apos;Preferences -&gt; Advanced -&gt; Graphics&apos; if the problem persists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &apos;%1&apos;, specified as command line parameter, does not exist. Use an absolute path when naming the file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Command line parameters for Kelvora need to be valid file specifications (including path).
As first command line parameter Kelvora supports the following file-types:
%1 (all to be used as input).
As second command line parameter any file can be used: this file will be exported as NC file, over-writing an existing file of the same name if present.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The type CAD data that you have just imported does not match with your default project, so Kelvora will not be able to calculate toolpaths.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File &apos;%1&apos; does not seem to be present anymore.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder &apos;%1&apos; does not seem to be present anymore.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t open file &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to launch the file manager.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was not found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is a Vector project, however as no Vector data is present it is invalid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is a Bitmap project, however as no Bitmap data is present it is invalid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is a Geometry project, however as no Geometry data is present it is invalid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can still save this project, to be used as template project.
Continue saving?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Kelvora Project File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to make the backup &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One or more of the selected items could not be shown due to an error situation in the project.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OpenGL driver version unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your current display driver does not seem to support OpenGL. We advise to update your display driver. Kelvora cannot be started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are about to enter the Cutter Library, where you can edit, add and delete cutter definitions.

In the library you can NOT set which cutter is to be used for your toolpaths: that selection is made in the Operation parameters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are about to enter the Machine Library, where you can edit, add and delete machine definitions.

In the library you can NOT set which machine is to be used for your toolpaths: that selection is made in the Project parameters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A Spacemouse has been detected, but it cannot yet be used, probably due to insufficient rights.
Check the FAQ at our website for possible solutions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File &apos;%1&apos; already exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to rename file to &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a program or a launcher: opening it runs it.
Open it anyway?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You&apos;re about to change the settings for the default part.

These settings will only be used for every new project you create and for every new part you will add.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You&apos;re about to change the settings for the default geometry operation(s).

These settings only will be used for every new project you create and for every new geometry operation you will add.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You&apos;re about to change the settings for the default bitmap operation(s).

These settings only will be used for every new project you create and for every new bitmap operation you will add.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You&apos;re about to change the settings for the default project.

These settings only will be used for every new project you create.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The supporttabs of the 1st part might be changed. Check all other parts with the Support-setting &apos;Use tabs of 1st part&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For all vector operations that do not have a geometry operation in front of them, projection will be turned off.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you really want to move this operation 
&apos;%1&apos; of part &apos;%2&apos; ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You&apos;re about to change the settings for the default view. These settings only will be used for new projects and new parts.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You&apos;re about to change the settings for the default viewpoint. These settings only will be used for new projects and new parts.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to save project file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to save toolpaths.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are about to enter the Postprocessor Library, where you can edit, add and delete postprocessor definitions.

In the library you can NOT set which postprocessor is to be used for your toolpaths: that selection is made in the Project parameters (where you choose a machine) and in the Machine definition (Library of machines), as the Postprocessor is one of the settings in the Machine definition.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Copy command can be used to copy a Part, an Operation or the graphics. First click to activate the item you want to copy and then select the Copy command.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You&apos;re about to change the settings for the default vector operation(s).

These settings only will be used for every new project you create and for every new vector operation you will add.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feedback on Kelvora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FAQ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tutorial videos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tutorial book</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kelvora user forum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>email</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kelvora home page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You now have worked with Kelvora for some time, perhaps you have questions. Have you already seen the various Help options?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In case you have any problem with Kelvora please first check the (extensive) Kelvora Help and the [[FAQ]]. The [[TUTORIAL_VIDEOS]] and the [[TUTORIAL_BOOK]] also provide answers to many questions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When that does not work feel free to ask for support on the [[KELVORA_USER_FORUM]] or by sending us an [[EMAIL]].</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are of course also welcome to [[EMAIL]] us when Kelvora works great for you. In that case we would be very happy when you could &lt;b&gt;write a review&lt;/b&gt;! You can find a link to the Google page of Kelvora reviews on the [[KELVORA_HOME_PAGE]].</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep showing this message when starting Kelvora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options for Help and for Feedback</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindowClass</name>
    <message>
        <source>&amp;Open Project...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open an existing project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save Project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the open project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;ave Project As...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the active document with a new name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load &amp;Vector File...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load new or add vector file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save V&amp;ector Data As...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load &amp;Geometry File...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load new or add 3D geometry file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Geome&amp;try Data As...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load &amp;Bitmap File...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load new bitmap file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Bit&amp;map Data As...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;how Start Screen...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the Start Screen, with common tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start &amp;Wizard...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start the Kelvora Wizard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start &amp;Custom Wizard...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start one of the Custom wizards (scripted)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R&amp;un Script...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run a Kelvora script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit the application; prompts to save documents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New &amp;Vector Project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create a new project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New &amp;Geometry Project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New &amp;Bitmap Project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Bitmap Project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print Image...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print the active view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Image Pre&amp;view...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show a preview of printing the active view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Image Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Image Page &amp;Setup...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print Project Data...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print the project data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Project Data Pre&amp;view...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show a preview of printing the project data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Project Data Page &amp;Setup...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy project item / Copy the image and put it on the Clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Properties...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit properties of selected tree item, or selected view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show or hide the toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show or hide the status bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Part &amp;Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show/Hide part information window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Project Tree</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show/Hide project tree</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;NC File List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show/Hide NC File list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thumb&amp;wheels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show/Hide thumbwheels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Layout...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change layout of the drawing views</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Views Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It&amp;ems Visible...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change the visibility of items in the drawing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extra Small</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Small</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Medium</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Large</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extra Large</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Top View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set viewpoint of the active view to top view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Front View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set viewpoint of the active view to front view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Left View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set viewpoint of the active view to left view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Bottom View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set viewpoint of the active view to bottom view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>B&amp;ack View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set viewpoint of the active view to back view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Right View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set viewpoint of the active view to right view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Isometric View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set viewpoint of the active view to isometric view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Default View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set viewpoint of the active view to default view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Previous View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set viewpoint of the active view to previous settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Next View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set viewpoint of the active view to next settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Custom...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change the viewpoint of the active view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom Viewpoint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom in the active view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom out the active view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom &amp;All (100%)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display all in the active view (100%)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Rotation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable rotation with mouse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotation

Use SHIFT or middle mouse button to toggle with panning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Panning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable panning with mouse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Panning

Use SHIFT or middle mouse button to toggle with rotation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Zooming</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable zooming with mouse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom &amp;Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable zooming to a window drawn using the mouse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Measuring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable measuring with mouse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measuring

The results are shown on the Status bar
(the bottom of the Kelvora window).

SHIFT: show other unit
ALT: also show diagonal and angles
CTRL: show pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Project Parameters...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit project parameters in a dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P&amp;art Parameters...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit part parameters in a dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Operation Parameters...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit operation parameters in a dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Calculate Toolpaths</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculate the toolpaths for all operations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Write NC-program File...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write NC-program File for the active part</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send &amp;Toolpaths to Machine...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send Toolpaths of the active part to the output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Estimate Machining Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Estimate the amount of time the currently selected machine will take to mill with the current settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show &amp;Simulation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculate and show a simulation of the milling process </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show &amp;Animation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show an animation of the milling process </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Calculate All Toolpaths</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculate all toolpaths for all parts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculate &amp;Z-grids</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculate the Z-grids of all the operations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculate &amp;All Z-grids</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculate all Z-grids for all parts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send &amp;NC-program File to Machine...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send NC-program File to the output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Export Z-grid As...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export the Z-grid as bitmap, STL or point cloud</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export &amp;Simulation As...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export the simulation as bitmap, STL or point cloud</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Simulation As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Library of &amp;Machines...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the machine library</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Library of P&amp;ostprocessors...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the postprocessor library</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Library of &amp;Cutters...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the cutter library</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default &amp;Project Parameters...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit the default project parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default P&amp;art Parameters...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit the parameters of the default part</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default &amp;Vector Operation Parameters...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit the parameters of the default vector operations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default &amp;Geometry Operation Parameters...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit the parameters of the default operations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default &amp;Bitmap Operation Parameters...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit the parameters of the default Bitmap operations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default &amp;Items Visible...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit the default view settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Vie&amp;wpoint...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pr&amp;eferences...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit the preferences of the application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kelvora &amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display the help topics viewer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help Topics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Quick Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display help for new users how to quickly learn to work with Kelvora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create &amp;Problem Report...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create a ZIP file with all data to reproduce a problem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Check for Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check online if an update is available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About Kelvora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display program information, version number and copyright</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New Project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open &amp;Recent Project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Project &amp;Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Viewpoint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Mouse Function</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Create</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xtra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toolbar Button Size</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MenuRecentFiles</name>
    <message>
        <source>&amp;Clear List</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Messenger</name>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Question</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always show this message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always show this message for this project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to restore the &apos;Always show&apos; settings?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MigrateSettings</name>
    <message>
        <source>operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2D operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitmap operation</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NCProgramListModel</name>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OperationPageControllerBase</name>
    <message>
        <source>The diameter of a ball nose cutter may not be larger than the Z size of the material block (part).
For all other cutter types the Radius of the cutter may not be larger than the Z size of the material block.
Please select a smaller cutter, or make your block thicker.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The contouring cutter has a larger diameter than the roughing cutter.
That is not permitted as the contouring cutter then would collide with the frame around the part.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The finishing cutter has a larger diameter than the roughing cutter.
That is not permitted as the finishing cutter then would collide with the frame around the part.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The contouring cutter has a larger diameter than the roughing cutter.
Take care: when your actual block is larger than the block as defined in Kelvora the contouring cutter may collide with unmachined material outside the area that has been roughed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The finishing cutter has a larger diameter than the roughing cutter.
Take care: when your actual block is larger than the block as defined in Kelvora the finishing cutter may collide with unmachined material outside the area that has been roughed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(at minimum and/or maximum X)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wizard Warning</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PreferencesControl</name>
    <message>
        <source>In order to apply the changes the project needs to be closed, do you really want to continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to restore the &apos;Always show&apos; settings?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to disable automatic replacement of missing machines?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to disable automatic replacement of missing cutters?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file cannot be written: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export settings succeeded.

Please note that the language setting has not been included in this export file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export settings failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import settings succeeded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import settings failed. Are you trying to import settings from a different OS?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings from Kelvora V7.0 need to have been exported as &apos;XML-file for MacOS/Linux&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The imported settings hand NC programs to this external program:
%1

Do you want to keep it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(none)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a valid path: %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The directory does not exist, would you like to create it?
%s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A new directory has been created: %s</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PrintData</name>
    <message>
        <source>Kelvora Project Data;  printed by Kelvora %s on %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page %d</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mirror</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved NC Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry data:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flip normals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip backfaces with calculations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vector data:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Vector data Z-values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For rotary parts do NOT wrap around cylinder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preserve curve direction when loading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitmap Data:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chains:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nr. %d</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>toolpath not calculated yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meander</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conventional</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Climb</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shortest route</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parallel, along X-axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parallel, around A-axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parallel, along Y-axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>reversed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Block spiral, outside-in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Block spiral, inside-out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crosswise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waterline, top to bottom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waterline, bottom to top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radial clockwise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radial counter clockwise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circular outside-in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circular inside-out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offset, outside-in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offset, inside-out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use material block of part</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom rectangular</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Freeform</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use bitmap area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use geometry area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use area of 1st bitmap operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use area of 1st geometry operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use material block above rotation axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No skipping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hor. skipping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hor. + Ver. skipping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total skipping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selection of 1st vector operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layer &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vector Operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitmap Operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cutter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number in machine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feedrate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Laser Power</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Laser Pass count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Laser Method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>white</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>black</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Laser Overscan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spindlespeed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shaft collision check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collet collision check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motor collision check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free movement height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always stay low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chaining</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Before operation commands</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After operation commands</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Estimated milling time: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance between toolpaths</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size of steps along toolpath</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Surface sampling refinement factor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toolpath precision</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size of angle steps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Strategy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Angle with axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use helix rotation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waterline distance (Z)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waterline fill gaps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waterline fill gaps with geometry Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spiral</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Round strategy - Machine corners</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Round strategy - Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smooth toolpath transitions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fill gaps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore enclosed contours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contour offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skin thickness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use roughing layers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layer height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Complete all layers per island</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use ramping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ramping angle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protect vertical surfaces with roughing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Area minimum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Area maximum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Borders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cutting direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sorting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feedrate for plunge movements</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feedrate for first movements</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feedrate for high chip loads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip ambient</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip ambient only around geometry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertical surface ratio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tilt angle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machining level z-value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Project vector curve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Precision in XY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use starting depth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starting depth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected curves for profiling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reversed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile cutting direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On curve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outside/left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inside/right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile strategy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile tab method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of custom tabs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile dogbone method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of custom dogbones</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected curves for pocketing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pocket</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pocket cutting direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pocket strategy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parallel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alternating per layer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Front to back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back to front</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outside - in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inside - out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PocketOrder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pocket stepover percentage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parallel pocket angle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected curves for V-carving</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>V-Carve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>V-Carve cutting direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>V-Carve depth limitation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use machining depth as depth limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Material bottom is depth limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>V-Carve maximum depth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>V-Carve stepover percentage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>V-Carve curve depth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected drillholes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diameter tolerance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use peck drilling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Peck drilling depth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Peck drilling retraction level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use allowance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XY allowance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add finishing profile path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cutting direction of finishing profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Block border method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No extra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extra for cutter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extra curve at block edge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Block offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extra curve around selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selection offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No enclosed curves</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip selection for calculations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extra curves generated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User-defined</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z-movement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y-movement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X-movement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A-rotation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>B-rotation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rapid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use whole geometry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use upper half of geometry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use all CAD data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom sizes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tabs of first part</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None: Use %1 zero position of CAD-geometry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top of part is zero</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To positive %1 for material block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom of part is zero</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To positive %1 for cutterpositions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use %1 center of material block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use custom %1 value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To negative %1 for material block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Part</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uses rotation axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uses rotation axis tilt option</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Material block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Material minimum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Material maximum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zero-point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simulation resolution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simulation tolerance for removed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simulation tolerance for rest</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry Settings:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inverse milling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center geometry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Support tabs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of support tabs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level of ambient area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitmap Settings:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dimension method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From precision scale &apos;pixel size : path distance&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Precision scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use DPI from bitmap file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DPI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use custom DPI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitmap size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep aspect ratio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Panning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z Value for white</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z Value for black</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Project bitmap relief on 3D part geometry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vector Settings:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance to material block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resulting X translation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X Translation method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y Translation method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z Translation method</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PrintImage</name>
    <message>
        <source>The printer could not be started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The view image could not be rendered.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The graphics card could not provide a picture of %1 x %2 pixels for printing.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProjectLoadControl</name>
    <message>
        <source>Kelvora Project Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>with Toolpaths</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NC-Program-files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Kelvora Project File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Runtime error, please try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Project Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Project Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This project was saved when there was a different measurement unit set in the &apos;Options-Preferences&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What would you like to do?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change the unit setting in the preferences and continue loading the project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t change the unit setting and continue loading the project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel loading the project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not find path to CAD file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File not found:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Found a file that might be the one you need:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How do you want to proceed?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use alternative</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load the file from this alternative location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply to all files in this project (geometry, vector and bitmap).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse to a file location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The path of your CAD file &apos;%1&apos; is too long (%2 characters). The maximum number of characters is %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry File Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitmap File Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vector File Error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QPrintDialog</name>
    <message>
        <source>%1 already exists.
Do you want to overwrite it?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QmlWizardControl</name>
    <message>
        <source>The custom wizard file &apos;%1&apos; could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The custom wizard file &apos;%1&apos; names no page file (QmlFile) that exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Custom Wizard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kelvora Wizard file (*.kvw *.KVW)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RadioGroup</name>
    <message>
        <source>%1 is required.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selection</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RenderControl</name>
    <message>
        <source>In Kelvora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On your machine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(X and Y swapped)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RunScriptControl</name>
    <message>
        <source>Run Script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kelvora Script files (*.kvs)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The script %1 stopped at line %2:
%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The script %1 stopped:
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The script %1 could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SaveCadDataControl</name>
    <message>
        <source>Save Vectordata As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are using vector data with Z-values. These cannot be stored in SVG files, so the new file will be without these Z-values.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VectorData Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to save vectordata file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VectorData Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save 3D Geometry As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to save geometry file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Bitmap As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not save bitmap data!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScaleMirrorGroups</name>
    <message>
        <source>1. Scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uniform</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scale factors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2. Mirror</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In Y-Z plane (invert X)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In X-Z plane (invert Y)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In X-Y plane (invert Z)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SendToMachinePageController</name>
    <message>
        <source>Kelvora 2-sided Wizard Log (%1)
Note: save this file using a different name to prevent it from deletion by the next wizard.

1. Results of the Wizard.
The wizard created two parts, one for each side, shown in the project tree as &apos;Side #1&apos; and &apos;Side #2&apos;. Each part holds up to three operations: roughing, finishing and contouring.
Two NC-program files have been written already, one for each side:
%2
%3
Extra operations can be added by copying an existing operation (in the part&apos;s parameters), so that its Area and Borders settings carry over.

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2. Preparations for machining.
Prepare a block of these dimensions:
X size: %1 %2
Y size: %3 %4
Z size: %5 %6  (must be exact!)
X and Y need some oversize, but Z must be exact, and bottom and top must be exactly flat and parallel.
Make a ruler bar exactly parallel to the X axis on the machine table, and a positioning bar at minimum X. Set the workpiece zero point where the two bars meet. The Kelvora manual explains this with pictures.

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3. How to machine the model.
Position the block against the two positioning bars and clamp it on either side (25 mm is available on the right and on the left for the clamp).
Set the zero point Z with the tool tip touching the top of the block.
Machine the NC program file(s) of the first side.
Then machine two reference planes, in workpiece coordinates and adding the tool radius:
One at the left of the block, at X = 0.0 %1
One at the back of the block, at Y = %2 %3

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4. Turning the block.
Loosen the block, turn it upside down (180 degrees about the X axis), position it with the two reference planes against the two positioning bars and clamp it again.
Machine the second NC program file with the same workpiece zero point.
With different tools per side, reset the Z zero after each tool change (tool tip on the top of the block); the X and Y zero stay unchanged.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The wizard log could not be written to
%1

%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The machine &apos;%1&apos; has no rotation axis, but the multi-sided program turns the part between its sides: every side would be cut into the unturned block. No program is written.
Choose a machine with a rotation axis for the project.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The machine &apos;%1&apos; has no rotation axis: the part is not turned, and the program machines it from the top only, as a plain 3-axis program.
Do you want to go on?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetCentreControl</name>
    <message>
        <source>Set Center of Operation &apos;%1&apos; of Part &apos;%2&apos;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpaceMouseDriver</name>
    <message>
        <source>A 3DxWare configuration file has been generated, overriding the 3DxWare driver.
This file is located here: %appdata%\3Dconnexion\3DxWare\Cfg\Kelvora.xml</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3DxWare driver override</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SplashScreen</name>
    <message>
        <source>Version %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ToolListModel</name>
    <message>
        <source>#</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ToolTip</name>
    <message>
        <source>Tip</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Txt</name>
    <message>
        <source>Calculating Z-Grid...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculating Toolpath...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculating Simulation...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading Geometry...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Converting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading Vector Curves...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving Vector Curves...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving Geometry...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading Bitmap...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving Toolpaths...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading Toolpaths...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving Toolpath In NC-Program...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sending NC-Program To Machine...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Processing operation &apos;%s&apos;
of part &apos;%s&apos;
...calculating z-values...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Processing operation &apos;%s&apos;
of part &apos;%s&apos;
...calculating cutter corrections...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Processing operation &apos;%s&apos;
of part &apos;%s&apos;
...creating the toolpath...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Processing operation &apos;%s&apos;
of part &apos;%s&apos;
...calculating simulation...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Processing operation &apos;%s&apos;
of part &apos;%s&apos;
...optimizing the toolpath...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Converting vector data to polylines...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Processing vector data...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sending geometry to graphics memory...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sending NC-program to
&apos;%s&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Converting z-grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Converting simulation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading from vector file
&apos;%s&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing to vector file
&apos;%s&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading from geometry file
&apos;%s&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing to geometry file
&apos;%s&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Constructing VRML-tree structure for
&apos;%s&apos;
(progress bar may stop for a while)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Constructing geometry from VRML-tree structure for
&apos;%s&apos;
(progress bar may stop for a while)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading from bitmap file
&apos;%s&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing to toolpath file
&apos;%s&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading from toolpath file
&apos;%s&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Processing NC-program...
&apos;%s&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Processing NC-program...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sending NC-program
&apos;%s&apos;
to
&apos;%s&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporting z-grid to
&apos;%s&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporting simulation to
&apos;%s&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitmap file not specified.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The bitmap file was not found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open bitmap file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid bitmap file format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File formatting error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty bitmap file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitmap file type not supported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough memory to read the bitmap file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An error occured while transferring the bitmap data to your videocard. Kelvora is unable to display this bitmap.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry file not specified.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry file not found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open geometry file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid geometry file format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This geometry file is empty (or the entities in this file are not supported).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This geometry file type is not supported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The version of this file type is not supported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is not enough system memory available to load this geometry file. Releasing the used memory may take up to several minutes, because most system resources are in use.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vector file not specified.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vector file not found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open vector file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid vector file format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This vector file is empty (or the entities in this file are not supported).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This vector file type is not supported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough memory to read the vector file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Swap Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memory Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kelvora estimates that for this calculation more memory will be needed than available as physical memory. This may result in using the page file (swapping), which will make the calculation much slower.
Proceed anyway?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kelvora estimates that there is not sufficient memory available to successfully complete the calculation. Proceeding might result in a crash.
Proceed anyway (at your own risk)?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation: %s
Memory needed for this operation: %u MB (estimate)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Part: %s
Memory needed for the simulation: %u MB (estimate)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total virtual memory available: %u MB (physical + page file)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total physical memory available: %u MB (RAM)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total physical memory installed: %u MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page file size: %u MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is insufficient memory available for the current task.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To resolve this you can try the following:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>close all other programs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>enlarge the size of the swapfile (virtual memory)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>place the swapfile on the hardisk with most capacity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It&apos;s recommended to restart the application in case this error message keeps returning!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The operation &apos;%s&apos; of part &apos;%s&apos; has no toolpaths.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The calculation of operation &apos;%s&apos; of part &apos;%s&apos; failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation &apos;%1&apos; of part &apos;%2&apos; would have Laser Nozzle collisions with the geometry, the toolpaths have been changed to avoid these. These changes protect only the geometry, make sure the nozzle won&apos;t collide with any other section of the material block.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation &apos;%1&apos; of part &apos;%2&apos; would have Shaft, Collet or Motor collisions with the geometry, the toolpaths have been changed to avoid these. These changes protect only the geometry, make sure the collet won&apos;t collide with any other section of the material block.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Take care:&lt;/b&gt; when the height of the part is more than twice the free length of the cutter a new type of collision may occur: the collet and/or the motor can collide with the unmachined extra material that remained after earlier toolpath corrections to avoid collisions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation &apos;%1&apos; of part &apos;%2&apos; has toolpath positions that go deeper than the beam length of the laser. Make sure the laser nozzle won&apos;t collide with sections of the material block outside the area to be machined.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation &apos;%1&apos; of part &apos;%2&apos; has toolpath positions that go deeper than the free length of the cutter. Make sure the collet won&apos;t collide with sections of the material block outside the area to be machined.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>closed Profiling curves</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pocketing curves</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>V-Carving curves</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>intersections</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SELF-intersections</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In operation &apos;%1&apos; of part &apos;%2&apos; one or more of the selected %3 contain %4, which can make the calculation incomplete, incorrect or even impossible. When the resulting toolpaths are not usable you need to edit the original CAD data to fix this, Kelvora does not offer such option.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File &apos;%1&apos; does not seem to be present anymore.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File &apos;%1&apos;:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder &apos;%1&apos; does not seem to be present anymore.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading stopped near byte %d.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading stopped near line %d.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to load file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File &apos;%1&apos; already exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to rename file to &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Possible causes are:
- the filename is too long
- you have no rights to write at that location
- the file is opened by your control software
- the disk is full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OS error message:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kelvora Image;  printed by Kelvora %s on %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This Script seems to use an old scripting interface so it cannot be run with the current Kelvora Version/Revision.

You may have to run a full Setup of the most recent Kelvora version instead of running the Updater Setup, to get newer Script files.

Or when using your own Script, you may have to include a MinKelvoraVersion variable and MinKelvoraRevision variable in your .kvs file. Check our .kvs files for examples or check our Script Documentation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This Custom Wizard seems to use an old scripting interface so it cannot be run with the current Kelvora Version/Revision.

You may have to run a full Setup of the most recent Kelvora version instead of running the Updater Setup, to get newer Custom Wizard files.

Or when using your own Custom Wizard, you may have to include a MinKelvoraVersion key and MinKelvoraRevision key in your .kvw file. Check our .kvw files for examples or check our Script Documentation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wizard Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wizard Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You need to restart the application for the changes to take effect.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a tool by pressing a button,
see the tooltips for tool usage.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please read the Help for more information.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation Parameter Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation Parameter Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning for Operation &apos;%1&apos; of Part &apos;%2&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error in Operation &apos;%1&apos; of Part &apos;%2&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name of the operation is obligatory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current cutter is not possible for this operation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Using a laser cutter is not possible because your machine and/or postprocessor does not have a laser option configured.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Using a hot wire cutter is not possible because your machine and/or postprocessor does not have a hot wire option configured.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The feedrate should be larger than 0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The spindlespeed should be larger than 0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The maximum spindlespeed of the cutter is smaller than the minimum spindlespeed of the machine. One of the two should be changed in the libraries.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ramping angle should be between %d and %d degrees.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Roughing layer height should be equal to or smaller than the maximum layering height of the cutter and may not be zero.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free movement height should be equal to or larger than 0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No geometry files have been loaded.

Note: In order to machine a vector file or bitmap file without (3D) geometry, first remove the Geometry operation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The &apos;Distance between toolpaths&apos; should be larger than 0 and equal to or smaller than the diameter of the cutter.
Diameter of cutter is %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The &apos;Distance between toolpaths&apos; should be larger than 0 and equal to or smaller than the circumference of the cylinder-shaped area divided by 3.
Circumference of the area is %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The &apos;Stepsize along toolpath&apos; should be larger than 0 and equal to or smaller than the diameter of the cutter.
Diameter of cutter is %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The toolpath distance can not be larger than the diameter of the cutter.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The toolpath stepsize can not be larger than the diameter of the cutter.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The area of the operation should be inside the material block.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cutter is too big for these settings.
Make the area at least the size of the cutter or do not use the option &apos;cutter stays within area&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have selected a freeform area, but you have not defined a contour for this operation area yet. The Operation area will be reset to &apos;Use material block&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With a negative skin the absolute skin value must be less than the radius of the cutter, which is %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Angle with axis should be 0 or larger, and less than 90 degrees.

For an angle of (for instance) -30 degrees select parallel to the other axis and set the angle to 60 degrees (=90-30).
For an angle of 90 degrees select parallel to the other axis and set the angle to 0 degrees.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Angle with axis should be 0 or larger, and less than 90 degrees.

For an angle of (for instance) -30 degrees set the angle to 60 degrees (=90-30).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The currently set strategy is not possible with current part settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The toolpath waterline distance can not be equal or below 0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When using a rotation axis it is not possible to have a positive border value in X-direction on both sides: the object you are milling then would not be attached anymore.
Alternative solutions to keep the part connected are:
- using support tabs (Part parameters)
- using an ambient level that is high enough (Part parameters)
- using a minimum Z-level in the area to be machined (Operation parameters)
   In the wizard that can be done by reducing the Milling depth.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The vertical surface ratio should be 1 or larger.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tilt angle should be between 0 and 90 degrees.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No bitmap file has been loaded.

Note: In order to machine a geometry file or vector file without a bitmap, first remove the Bitmap operation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Material block Z maximum is 0. The Material block Z maximum determines the radius of the cylinder around which the bitmap needs to be wrapped. Using the current settings such cylinder cannot be constructed (a cylinder with a diameter equal to zero is impossible).

Please correct the Part Material block Z maximum.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The bitmap Relief depth Z-values lie on opposite sides of the rotation axis, which is an invalid combination.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A Bitmap operation that is not using a laser cannot use equal Z-values for black and white.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No vector files have been loaded.

Note: In order to machine a geometry file or bitmap file without vector data, first remove the Vector operation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No curves have been selected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current Material block is too thin to have the Vector drawing wrapped around.

The distance in R between the Part Material R maximum and the rotation axis determines the radius of the cylinder around which the 2D drawing needs to be wrapped.

The total Y size of the Vector curves determines the minimum required circumference of the cylinder.
- the circumference of the current cylinder is %1
- the total Y size of the Vector curves is %2

Please make one of the following changes:
- correct the Part Material R maximum (the current R maximum is %3, the minimal R maximum required is %4)
- scale down the Vector curves
- switch on the &apos;A-values may exceed 360&apos; option in the &apos;Advanced settings&apos; page of the Machine dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Material block R maximum is 0. The Material block R maximum determines the radius of the cylinder around which the vector curves need to be wrapped. Using the current settings such cylinder cannot be constructed (a cylinder with a diameter equal to zero is impossible).

Please correct the Part Material block R maximum.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The projection precision should be larger than 0 and equal to or smaller than the diameter of the cutter.
Diameter of cutter is %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pocketing is not possible with a conical cutter that has no tip.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The peck depth should not be larger than the flute length of the cutter.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The retraction Z-level should be higher than the peck depth Z-level.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The maximum %1 of the area to be machined is lower than the maximum %1 of the material block. This means that for the first roughing layer the cutter may dive too deep into the material.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have selected a hotwire cutter or a horizontal cutter for roughing. Please be careful: such cutter does not always remove all excess material, so it may be needed to insert an extra roughing operation with a standard vertical cutter.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The selected vector curves contain Z-values, which means that the machining depth is set relative to the curve and that roughing layers start at the Z-value of the curve (for 2D curves these Z-values are relative to the top of the block).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current machining depth Z-value may go %1 below the material block.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current machining depth Z-value goes %1 below the material block.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The selected curves of the operation go %1 outside of the material block.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The machining depth Z-value is more than the flute length of the cutter.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The result is that when you run this toolpath the cutter may be moving above the material (&quot;cutting air&quot;) for some time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The result is that when you run this toolpath in a solid block of material the cutter may dive far too deep into the material. This feature is meant to machine parts that already have the correct shape, for instance to trim a thermoformed part.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Should be between %1 and %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The milling machine can&apos;t handle this feedrate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The milling machine can&apos;t handle this laser power.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The milling machine can&apos;t handle this spindlespeed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The chosen laser can&apos;t handle this laser power.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The chosen cutter can&apos;t handle this spindlespeed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The currently selected cutter may not be suitable for roughing layers.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For more information read the Help about the maximum layering height of a cutter (Operation parameters, tab Roughing).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cutting length of this cutter is smaller than or equal to the nose height, so it should not go deeper than the cutting length.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The currently selected cutter is not suitable for roughing layers.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(except for V-Carving)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The currently selected cutter is not suitable for drilling.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You selected a multiple-diameter cutter for an operation that travels deeper than its flute length. This may cause a problem, as the thicker shaft may collide with unmachined material.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For Vector toolpaths this problem will be clear.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For Geometry toolpaths this may happen with material outside the operation area (so when the block on the machine is larger than the area to be machined), and when strategy &apos;Contour only&apos; is combined with roughing layers.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>So check your toolpaths very carefully, or use a single-diameter cutter.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have selected a Special cutter, which means that the resulting toolpaths might not be what you expect.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use this cutter only if you know how to use it; for more information read the Help information on Special cutters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Roughing layers are not possible with the selected cutter.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are using a multiple diameter cutter, and you have disabled the shaft collision detection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use these settings only when you are very sure that the thicker shaft will not hit the geometry.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The only advantage of disabling is that the calculation time will be shorter, so disable this setting only for very long calculations.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The requested rotary vector toolpaths or rotary bitmap toolpaths are not possible, as Kelvora cannot set the machining depth (which is relative to the top of the block) for a rectangular block.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Possible solutions:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- Use a cylinder shaped material block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- Project the vector curves / the bitmap relief on a geometry (then the depth is relative to this geometry)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- Check &apos;Use Z-values&apos; for the vector data (then the depth is relative to these Z-values)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Library Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Library Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PostProcessor Property Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine Property Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cutter Property Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Project Parameter Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Part Parameter Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Part Parameter Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error in Project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>in Part &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning for Part &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No valid machine configured.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The postprocessor &apos;%s&apos; for this machine could not be set. The first postprocessor in the list is chosen instead.
Possibly the postprocessor file was deleted. Please restore the postprocessor file and restart Kelvora or select a different postprocessor in the Machine definition.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 values are invalid.
Make sure that all dimensions are larger than 0 and that the minimum values are lower than the maximum values.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 cannot cover more than 360 degrees, otherwise the toolpaths will overlap.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The toolpaths will not fit in the working area of the selected machine:
(%1)

Toolpaths &gt; Working area
%s

If your actual machine is larger than this working area, you can edit the machine definition: Options &gt; Library of Machines &gt; Edit.

Press Cancel to change your settings.
Press OK to still write the NC file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 together with the borders results in negative dimensions. There is nothing left to cut.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 angles should be between -360 and 360 degrees, as your machine definition does not allow A-values above 360 degrees. You can change that in the Advanced Machine Settings, by checking option &apos;A-values may exceed 360&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name of the part is obligatory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>material block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The minimum R value should be 0 or higher.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The maximum R value should be higher than 0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kelvora is unable to perform the requested rotation as you have specified a custom material block.
Custom material blocks can only be rotated when using angles that are a multiple of 90 degrees.

Please set the block to one of the non-custom material block settings before setting rotations, and after that specify the custom material block
(if needed you can temporarily scale down to make rotating possible).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kelvora is unable to perform the requested rotation.
Freeform areas can only be rotated when using XY-angle-shifts
that are a multiple of 180 degrees, and a Z-angle-shift that is multiple of 90 degrees.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kelvora is unable to perform the requested rotation.
You have specified at least one custom operation area.
Custom areas can only be rotated when using angles that are a multiple of 90 degrees.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kelvora is unable to perform the requested transformation as you have specified a custom material block.
For parts that use a rotation axis and a custom material block the only permitted transformation is scaling (using positive scale-factors).

Please set the block to one of the non-custom material block settings before doing other transformations, and after that specify the custom material block.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kelvora is unable to perform the requested transformation as you have specified at least one custom operation area.
For parts that use a rotation axis and a custom operation area the only permitted transformation is scaling (using positive scale-factors).

Please set all the operation areas to &apos;Use material block&apos; before doing other transformations, and after that specify the custom area.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is impossible to rotate the block 360 degrees, as the block would collide with the working table.

The problem might be that the rotation-axis is located outside your part:
to solve this check the option Center Geometry, either on the wizard page or on Tab page Transform of the Part parameters.

Other options to solve the problem include:
- Scale down the size of the object, either on the wizard page or on Tab page Transform of the Part parameters.
- Change the definition of your machine in Kelvora (Distance to working table of machine).

Press Cancel to change your settings.
Press OK to still write the NC file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are using a ball nose cutter.
This cutter may go %1 (the height of the ball nose tip) below the material block. This is needed to completely machine the geometry there.
Take care not to damage your machine&apos;s working table!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The custom ambient level is lower than the bottom of the material block for at least one of the geometry operations, so the cutter will cut below the bottom of the block!

Press Cancel to change your settings.
Press OK to still write the NC file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you really want to remove this part
&apos;%s&apos; ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you really want to remove this operation 
&apos;%s&apos; of part &apos;%s&apos; ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you really want to move this operation 
&apos;%s&apos; of part &apos;%s&apos; ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The part name you entered is already present within this project, please choose a unique name within this project.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The names of the parts should be unique within this project, please make sure all part names are unique within this project.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The operation name you entered is already present within this part, please choose a unique name within this part.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The names of the operations should be unique within this part, please make sure all operation names are unique within this part.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The supporttabs of the 1st part might be changed. Check all other parts with the Support-setting &apos;Use tabs of 1st part&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The speed values and units of all the operations, have been reset to the default values of the machine you&apos;ve selected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kelvora will not transform the custom material block and the custom operation areas, as multiple CAD types are present. Otherwise the material block might be transformed multiple times, once for every CAD type.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For all vector operations that do not have a geometry operation in front of them, projection will be turned off.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The bitmap operation to be removed is referenced by the bitmap dimensions settings, these settings will be set to bitmap file DPI instead.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The bitmap operation to be removed is referenced by the bitmap dimensions settings, these settings will be set to custom dimensions instead.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This operation is used in a simulation. Therefore the simulation will be reset when it is removed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes that apply to a simulation will cause the simulation to be reset.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes that apply to the simulation will cause the simulation to be reset.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This operation is used in the simulation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kelvora Version %1 has installed new driver files for your default machine and/or postprocessor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In case you prefer to keep using your old driver files Kelvora can now copy these from Version %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will overwrite the new V%1 drivers and thus disable new functionality for this machine and/or postprocessor (in case present).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to copy the old V%1 driver files to V%2?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>inch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mm</source>
        <comment>distance units</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>inch</source>
        <comment>distance units</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cm</source>
        <comment>distance units</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m</source>
        <comment>distance units</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>feet</source>
        <comment>distance units</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sec</source>
        <comment>time units</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>min</source>
        <comment>time units</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hr</source>
        <comment>time units</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ms</source>
        <comment>time units</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>degree</source>
        <comment>angle units</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>radian</source>
        <comment>angle units</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>deg</source>
        <comment>angle units</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rad</source>
        <comment>angle units</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rpm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%d hours and %d minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%d minutes and %d seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%d seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INPUT_FILE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OUTPUT_FILE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vector file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitmap file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kelvora, version %1 - build %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kelvora is a 3D CAM program (CAM = Computer Aided Manufacturing).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When starting Kelvora from the command line it is possible to use command line parameters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usage:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When an input file is specified Kelvora will automatically open/load/start that file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kelvora Project file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kelvora Script file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kelvora Wizard file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When an output file is specified Kelvora will calculate toolpaths (with default settings), write the NC file and then automatically close. Specify the NC file in which you want to store the calculated toolpaths.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Before a calculation is executed a validation is done. There are some non-critical validations that can result in a warning message in which you can either cancel the calculation or let the calculation continue. Those warning messages can be ignored by using this parameter. This is especially useful when supplying an output file at the command line but also can be used in other cases.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>However critical validations can still lead to error messages being shown, after which the calculation will not be started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When supplied all dialogs and messageboxes (except for error situations) will not be shown when possible.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This option also includes the /nocalculationwarnings setting.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notes:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please set your default project type (Vector, Geometry, Bitmap) in Kelvora to the corresponding file format you want to load via the command line.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not applicable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Part</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitmap operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vector operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cleanup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nameless postprocessor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nameless machine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nameless cutter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conic with flat tip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ball nose</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ball nose with flat tip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conic with ball tip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Special</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chainsaw</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circular saw/Disc cutter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rounded disc cutter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hot wire</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Laser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horizontal cutter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profiling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pocketing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>V-Carving</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drilling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Base</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plug</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Varying laser power</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Black &amp; white dithering</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dithering low power pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Laser nozzle collision detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S-value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The S-value sets the laser power.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retraction Z-value relative to 3D Part geometry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retraction Z-value relative to top of Material block (Part)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file&apos;s header counts %1 facets, but the file holds %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press Cancel to change your settings.
Press OK to still write the NC file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Batch output: nobody to ask, the NC file is written anyway.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The element &apos;%1&apos; on line %2 cannot be read. Remove it, or convert it to a path.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entities in the file that are not read as geometry: %1. Only 3DFACE entities and polyface or polygon meshes (POLYLINE) are read; export the model as one of those, or as STL.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are using a ball nose cutter with a flat tip.
This cutter may go %1 (the height of its rounded corner) below the material block. This is needed to completely machine the geometry there.
Take care not to damage your machine&apos;s working table!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdateCheck</name>
    <message>
        <source>revision %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (revision %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The address %1 is not an https address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The answer holds no revision.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A newer version of Kelvora is available: %1.
You are using version %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open its download page in your web browser?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kelvora is up to date (version %1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The update check failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VectorDataLoadControl</name>
    <message>
        <source>For rotary parts do NOT wrap around cylinder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For rotary parts vector data will be wrapped around a cylinder by default. Which means that these Z-values will be used as radius values in the toolpath.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In vector file &apos;%1&apos; Z-values are present.

The Basic Vector machining wizard will ignore these vector Z-values.

If needed you can change this setting later at the project parameters.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VectorStrategyControl</name>
    <message>
        <source>Outside/left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inside/right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On curve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parallel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use machining depth as depth limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Material bottom is depth limit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetBaseOperationStrategyRound</name>
    <message>
        <source>Also machine corners</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Of part</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Of operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display translated coordinates</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetBaseOperationStrategySquare</name>
    <message>
        <source>Surface sampling refinement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetOperationStrategyBlock</name>
    <message>
        <source>Detail settings, block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outside - in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inside - out</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetOperationStrategyCircular</name>
    <message>
        <source>Detail settings, circular</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outside - in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inside - out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spiral</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetOperationStrategyContourOnly</name>
    <message>
        <source>Detail settings, contour only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore enclosed contours</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetOperationStrategyCrosswise</name>
    <message>
        <source>Detail settings, crosswise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First along X, then along Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First along Y, then along X</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetOperationStrategyOffset</name>
    <message>
        <source>Detail settings, offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outside - in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inside - out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smooth toolpath transitions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fill gaps</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetOperationStrategyParallel</name>
    <message>
        <source>Angle with X-axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>degrees</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detail settings, parallel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Around A-axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Along Y-axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Around A-axis reversed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Along Y-axis reversed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Along X-axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Along X-axis reversed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Helix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Angle with Y-axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You&apos;re using Helix in combination with a Special Type cutter. These types normally are unidirectional. Be sure your sidewards movements are possible.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetOperationStrategyRadial</name>
    <message>
        <source>Detail settings, radial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clockwise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Counterclockwise</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetOperationStrategyWaterline</name>
    <message>
        <source>Detail settings, waterline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waterline distance (Z)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top to bottom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom to top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fill gaps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use geometry Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Waterline distance (Tab Strategy) and the Layer height (Tab Roughing) should match:
each roughing layer needs to be on the same level as a waterline.

The current values do not match.

So the Waterline distance will be rounded downwards, to the nearest factor of the Layer height (so to 1/1, 1/2, 1/3 etc.).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetPreferencesAdvancedGraphics</name>
    <message>
        <source>You need to restart the application for the changes to take effect.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Graphics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dynamic drawing (while mouse button pressed)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draw complete items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draw limited number of entities</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Graphics options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Anti-Aliasing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sample rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use buffering when rendering the simulation (retained mode)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Kelvora Defaults</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Graphics card info</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetPreferencesAdvancedMouse</name>
    <message>
        <source>Mouse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zooming</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mouse wheel zooming speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reverse zooming direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lock Z-axis vertical on screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Kelvora Defaults</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetPreferencesAdvancedSettings</name>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;Always show&apos; settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore the general &apos;Always show&apos; settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missing drivers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable automatic replacement of missing machines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable automatic replacement of missing cutters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import/export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export settings...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import settings...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write an XML file containing the defaults, preferences and other Kelvora settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read such XML file and apply all these settings for this Kelvora.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetPreferencesAdvancedSpaceMouse</name>
    <message>
        <source>SpaceMouse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Navigation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pan / Zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Navigation speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Buttons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Override 3DxWare</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Kelvora Defaults</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Object mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Target camera mode</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetPreferencesAdvancedUserInterface</name>
    <message>
        <source>User Interface</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extra scaling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scale factor:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With your current display configuration the minimum value is %1, for more information see the Help file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Kelvora Defaults</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Wizard</name>
    <message>
        <source>Operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Roughing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finishing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contour-only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Would you like to use this existing project?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Side #%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Wizard3DMachiningPage</name>
    <message>
        <source>What to machine?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use the Browse button to load a 3D geometry: you can load STL, DXF and VRML files. The geometry replaces any geometry the project holds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry file:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can use Scaling to change the size of your part, for instance to machine a scale model, or to correct an error in the units used. Enter scale factors or the dimensions the part should get; with Uniform all axes keep their proportions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scaling:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uniform</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scale factors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In many cases you will need to correctly orientate your geometry: a bottle model for instance cannot be machined with the bottle standing upright, you will need to rotate the geometry to make it lie flat (because the cutter is parallel to Z and comes from the positive Z-axis). Click the surface that must face up, or enter the rotations about X, Y and Z.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orientation - indicate the top surface:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>degrees</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Front</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When using a rotation axis (4th axis) the virtual geometry will need to be rotated inside Kelvora, just as the actual part will be rotated on the machine. Centring puts the geometry&apos;s middle on the rotation axis.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center geometry:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center geometry around rotation axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The multi-sided wizard makes toolpaths for any number of sides; one side is not possible. With 2 or 4 sides a rectangular block can be defined on the next page, with 3, 5 or more sides the block is taken as cylindrical.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of sides:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please specify the number of sides the project will use, with a minimum of 2 sides and a maximum of 99.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The wizard requires that you load a geometry file before proceeding to the next page. Please click Browse to load a geometry.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Wizard3DMultiSidedMaterialPage</name>
    <message>
        <source>Material and Support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default setting for the block dimensions is the bounding box of the geometry, so the smallest possible block that fits the part. A larger block lets roughing start at the real top of the material. The geometry stays centred in the block. (Part parameters, tab Material)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dimensions of material block
and
partial machining:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bounding box of geometry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detail settings...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use cylindrical material block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In most cases you do not use the CAD coordinates when machining, as you want to use a zero-point that can be easily set on the machine. With a rotation axis the zero-point lies on the axis or at the block top; there are 6 positions for XZ. (Part parameters, tab Zero-point)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Workpiece zero-point (translation):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When machining a model from more than one side, it is not always needed to machine to the bottom of the model from each side. With four sides, sides 2 and 4 have a depth of their own; with a rotation axis the depth is measured above the axis. (Operation parameters, tab Area)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Milling depth:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default depth is half the block.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Depth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The default depth is from the top of the block to the rotation axis, so halfway the cylinder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(taken from the top of the virtual cylinder around the block)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The default depth is to the rotation axis, so halfway the cylinder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sides %1 &amp; %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Wizard3DSingleSidedMaterialPage</name>
    <message>
        <source>Support tabs are used to keep the part connected to the rest of the block while machining. Default tabs are placed around the part for XYZ machining and along the rotation axis for rotary machining; &quot;Set...&quot; places custom tabs. (Part parameters, tab Support)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Support tabs:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t add support tabs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default support tabs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Material and Support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default setting for the block dimensions is the bounding box of the geometry, so the smallest possible block that fits the part. A smaller block machines only part of the model; a larger block lets roughing start at the real top of the material. The geometry stays centred in the block. (Part parameters, tab Material)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dimensions of material block
and
partial machining:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bounding box of geometry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upper half of geometry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detail settings...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In most cases you do not use the CAD coordinates when machining, as you want to use a zero-point that can be easily set on the machine. For XYZ machining the left-front-top corner is a common choice; with a rotation axis the zero-point lies on the axis. There are 9 positions for XY and 3 for Z. (Part parameters, tab Zero-point)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Workpiece zero-point (translation):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The material block dimensions cannot be negative.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Wizard3DTwoSidedMaterialPage</name>
    <message>
        <source>Material and Support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Two-sided milling wizard uses a block that is larger than the model: a frame is added round the model, allowing the model to be clamped onto the machine table. The X and Y sizes are calculated; the thickness must be exact and both faces plane-parallel. The geometry is centred in the block. (Part parameters, tab Material)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dimensions of material block:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Block X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Block Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Block Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(must be exact)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X and Y size may change later, in case you select a different cutter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When machining a model from more than one side, it is not always needed to machine to the bottom of the model from each side. The depth is measured from the top of the block on each side. (Operation parameters, tab Area)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Milling depth:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default depth is half the block.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Depth</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WizardBitmapMachiningPage</name>
    <message>
        <source>What to machine?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use the Browse button to load a bitmap file: you can load BMP, JPG, PNG, TIFF, WEBP and GIF files. The bitmap replaces the project&apos;s bitmap.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitmap file:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can use Scaling to change the size of the bitmap relief. A scale factor of 1.0 uses the DPI information of the file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scaling:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uniform</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scale factors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The 3D relief to be machined is created by calculating a Z-height for every pixel in the bitmap image: based on the grey value of each pixel (color pictures are converted to B&amp;W). White pixels get the Z-value for white, black pixels the Z-value for black, grey values lie in between. Z=0.0 is the top of the material block.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z settings (relative to top of Material block):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z-value for white</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z-value for black</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The wizard requires that you load a bitmap file before proceeding to the next page. Please click Browse to load a bitmap.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Positive Z-values are not allowed as Z=0.0 is the top of the block.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Around the picture the roughing and finishing go deeper, down to the bottom of the material block (Z %1), with room for the cutter: that cuts the relief free of the block.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WizardContouringPage</name>
    <message>
        <source>Contouring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Kelvora wizards allow you to automatically generate two or three operations, each of which will machine the complete part with a different aim.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use contour-only operation</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WizardFinishingPage</name>
    <message>
        <source>Finishing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use helix rotation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cutting direction:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meander</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conventional</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Climb</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WizardOperationPage</name>
    <message>
        <source>You can select a Cutter from a long list using the small downward arrow button on the far right.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cutter:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cutter library...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The precision sets both accuracy and machining time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Precision:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Two Speed values can be set here: the Feedrate is the speed with which the cutter moves over/through the part, the Spindle speed is the rotation speed of the cutter, in rpm (rounds per minute).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speeds:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feedrate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spindlespeed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rpm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Strategy defines how the toolpaths will create the part.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Strategy:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kelvora does know the exact length of the toolpath that has been calculated, and also the feedrate used for this toolpath.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Estimated machining time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(hh:mm)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stepsize along toolpath</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance between toolpaths</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WizardPageBase</name>
    <message>
        <source>Wizard Tooltip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wizard Warning</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WizardRoughingPage</name>
    <message>
        <source>Roughing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use roughing operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skin:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layers:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From cutter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WizardSendToMachinePage</name>
    <message>
        <source>Send to machine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculate the toolpaths and check them, then save the NC program or send it to your machine.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculate all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show toolpaths</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show simulation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save NC program...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write log...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Part:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WizardStartPage</name>
    <message>
        <source>Type of Wizard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Which kind of machining would you like to do?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3D machining from one side</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3D machining from two sides, turning the block by hand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3D machining from two or more sides with a rotation axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotary machining around the rotation axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2D machining of vector data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machining a bitmap as a relief</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vector inlay: a base and a fitting plug</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a wizard first.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WizardVecInlayBasePage</name>
    <message>
        <source>Inlay Base</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The inlay is cut by V-carving, which needs a conical cutter (V-bit): with the cutter &quot;%1&quot; the program would cut nothing.

Please choose a conical cutter, or add one in the cutter library.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WizardVecInlayDesignPage</name>
    <message>
        <source>Inlay Design</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Depth of the base&apos;s pockets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Depth of the plug</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Curve depth of the plug</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The plug&apos;s curves lie at the curve depth; what lies between the curve depth and the plug&apos;s depth is the gap left for sawing the plug off.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Curves to inlay: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WizardVecInlayPlugPage</name>
    <message>
        <source>Inlay Plug</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WizardVectorMachiningPage</name>
    <message>
        <source>Vector Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vector file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load vector file...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uniform</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scale factors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Placement and depth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotation about Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>degrees</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machining depth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free movement height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Curves to inlay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All curves</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All curves on layer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected curves</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select curves...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please load a vector file with curves to machine first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Curves selected: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WizardVectorMaterialPage</name>
    <message>
        <source>Material</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Material block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Base</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plug</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use all CAD data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fitted to the design</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom block (keep its present size)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Workpiece zero point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Centre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Front</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top of the block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom of the block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WizardVectorOperationPage</name>
    <message>
        <source>Vector Machining</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cutter:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cutter library...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speeds:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feedrate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spindlespeed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rpm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Strategy:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profiling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pocketing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>V-carving</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stepover</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layers:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From cutter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tabs:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit tabs...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Estimated machining time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(hh:mm)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 tabs</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WriteNcControl</name>
    <message>
        <source>Please write the toolpaths to NC-files and send these to the machine.
or
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You&apos;re using a tool change command and some of your cutters have the same number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%s&apos; in operation &apos;%s&apos;
and
&apos;%s&apos; in operation &apos;%s&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please correct the tool numbers in the cutter library.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>

You can check the following possible causes:
- Is the printer driver configured to use the correct port ?
- Does it show any errors in the print queue ?
- Is the milling machine connected and switched on ?
- Are your using the correct cable ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>

You can check the following possible causes:
- Does this port exist on your PC ?
- Does it show any errors in the device manager ?
- Is the port in use by some other process ?
- Has some printer driver reserved the port ?
- Is the milling machine connected and switched on ?
- Are your using the correct cable ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to write to %s as specified in &apos;Options-Preferences&apos;.%s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NC-Program Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to write the NC-program.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cutter &apos;%s&apos; used in operation &apos;%s&apos; has Tool number %d (see cutter library).
However, the tool changer of your machine &apos;%s&apos; supports only %d tools (see machine library).
The NC file can&apos;t be written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have selected a machine that has a maximum (file) size for NC-programs.
Please save your toolpath to file(s) and send these to the machine.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have selected a part that contains operations with different cutters.
Since the selected machine doesn&apos;t support tool-changing, the toolpaths can&apos;t be sent as one NC-program.

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make operations with different cutters invisible.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have selected a part that contains operations with different rotation axis tilt angles.
Since the tilt angle must be set manually, the toolpaths can&apos;t be sent as one NC-program.

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make operations with different tilt angles invisible.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have selected a chain that contains operations with different cutters.
Since the selected machine doesn&apos;t support tool-changing, the toolpaths can&apos;t be sent as one NC-program.

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have selected a chain that contains operations with different rotation axis tilt angles.
Since the tilt angle must be set manually, the toolpaths can&apos;t be sent as one NC-program.

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have selected a part that contains multiple chains of operations.
Every chain makes a separate NC-program, so these toolpaths can&apos;t be sent as one NC-program.

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exclude all chains but one by making operations invisible.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spindlespeed is not used by postprocessor but is needed for laser cutter.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The milling machine and the postprocessor both need to be configured for using a laser cutter.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The milling machine and the postprocessor both need to be configured for using a hot wire cutter.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An unknown error occured.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NC-Program-files (*.%1);;All Files (*.*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write NC-Program As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send NC-Program To Machine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not start external program!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An unknown error occured</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printer driver</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>External program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>globals</name>
    <message>
        <source>Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>projectitems</name>
    <message>
        <source>Project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Part</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitmap Operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry Operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vector Operation</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
