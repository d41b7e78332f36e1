#pragma once
// The print commands of the command controller: the view image and the project report, each
// printed, previewed or given its page set-up on a printer of its own, kept between commands.

#include <QObject>

#include <memory>

class QPrinter;

namespace kelvora {

class ICommandHost;

class PrintCommands : public QObject {
    Q_OBJECT

public:
    explicit PrintCommands(const ICommandHost& host);
    ~PrintCommands() override;
    PrintCommands(const PrintCommands&) = delete;
    PrintCommands& operator=(const PrintCommands&) = delete;

    // The printers of the image and the project data, made at first use (high resolution, 300
    // dpi, 25.4 mm or 1 inch margins) and kept, their margins following the distance unit.
    QPrinter* imagePrinter();
    QPrinter* projectDataPrinter();
    // Framebuffer objects available; else the warning and false.
    bool checkPrintImagePossible();

public slots:
    // The File menu's print commands; the menus connect to them by name.
    void printImage();
    void printImagePreview();
    void printImagePageSetup();
    void printProjectData();
    void printProjectDataPreview();
    void printProjectDataPageSetup();

private:
    const ICommandHost& m_host;
    std::unique_ptr<QPrinter> m_imagePrinter;
    std::unique_ptr<QPrinter> m_projectDataPrinter;
};

} // namespace kelvora
