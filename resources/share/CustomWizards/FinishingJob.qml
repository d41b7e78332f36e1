// The page of the sample custom wizard. Finish sets the finishing job (the first operation of
// the wizard's new project): its cutter and its precision, the distance between the toolpaths
// and along them in mm.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

Item {
    id: page
    implicitWidth: 420
    implicitHeight: 190

    // Called by Finish; false keeps the wizard open.
    function finish() {
        const precision = Number(precisionField.text)
        if (!(precision > 0)) {
            hint.text = "Enter a precision above 0 mm."
            return false
        }
        const part = Kelvora.project.part(0)
        const job = part.operationCount > 0 ? part.operation(0) : part.addOperation(1, cutterBox.currentText)
        job.name = "Finishing"
        job.cutterName = cutterBox.currentText
        job.setSettingsText("ToolpathDistance=" + precision + "\nToolpathStepsize=" + precision)
        return true
    }

    GridLayout {
        anchors.fill: parent
        anchors.margins: 12
        columns: 2

        Label { text: "Cutter:" }
        ComboBox {
            id: cutterBox
            objectName: "cutter"
            Layout.fillWidth: true
            model: Kelvora.cutterLibrary.getAllCutterNames()
        }
        Label { text: "Precision (mm):" }
        TextField {
            id: precisionField
            objectName: "precision"
            Layout.fillWidth: true
            text: "0.5"
            validator: DoubleValidator { bottom: 0.001; top: 100; locale: "C" }
        }
        Label {
            id: hint
            objectName: "hint"
            Layout.columnSpan: 2
            color: "darkred"
        }
    }
}
