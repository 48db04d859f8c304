#include "ui/application.h"

#include "db/engine_messages.h"
#include "db/error.h"
#include "ui/message_box_sink.h"

#include <QLibraryInfo>
#include <QTranslator>

#include <exception>

namespace ui {

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv) {
    // Only the name: a display name would be appended to every window caption on X11.
    setApplicationName(applicationTitle());
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const db::Error& error) {
        showErrorBox(error.message());
    } catch (const std::exception& error) {
        showErrorBox(db::describeFailure(error));
    }
    return true;
}

void loadTurkishTranslation(QCoreApplication& application) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* name : {"qtbase_tr", "qt_tr"}) {
        auto* translator = new QTranslator(&application);
        if (translator->load(QString::fromLatin1(name), folder))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    }
}

} // namespace ui
