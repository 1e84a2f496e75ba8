#include "gui/qt/session_manager.h"

#include <QApplication>
#include <QEvent>
#include <QSessionManager>

#include "core/app/program_life.h"

namespace pendolux::gui {
namespace {

// Qt turns the session manager's Die into a Quit event to the application,
// which would end only the innermost event loop: during the first-start
// message start-up would carry on in a session that is gone.
class QuitEvents : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == qApp && event->type() == QEvent::Quit) quit_program();
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void follow_session_manager(QApplication& app) {
    // Qt answers the save once these return; nothing here may wait for the user.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, [](QSessionManager&) { quit_saving(); });
    QObject::connect(&app, &QGuiApplication::saveStateRequest, [](QSessionManager&) { quit_saving(); });
    app.installEventFilter(new QuitEvents(&app));
}

}  // namespace pendolux::gui
