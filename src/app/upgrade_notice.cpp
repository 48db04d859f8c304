#include "app/upgrade_notice.h"

#include "data/company_schema_upgrade.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>

#include <memory>

namespace app {

void installUpgradeNotice() {
    // One window at a time; it is gone when the step ends, however it ends.
    auto window = std::make_shared<QPointer<QLabel>>();
    data::setUpgradeNotice({[window](const QString& text) {
                                auto* label = new QLabel(text);
                                label->setObjectName(QStringLiteral("upgradeNotice"));
                                label->setWindowFlags(Qt::SplashScreen | Qt::WindowStaysOnTopHint);
                                label->setAttribute(Qt::WA_DeleteOnClose);
                                label->setMargin(24);
                                label->show();
                                // The step runs on this thread: the window is drawn before it
                                // starts.
                                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                                *window = label;
                            },
                            [window] {
                                if (*window)
                                    (*window)->close();
                            }});
}

} // namespace app
