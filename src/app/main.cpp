#include "app/StageView.h"
#include "platform/DeviceProfile.h"

#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("zorv"));
    QCoreApplication::setApplicationName(QStringLiteral("zorv"));

    auto& profile = zorv::DeviceProfile::instance();
    profile.refresh();

    QGraphicsScene scene(0, 0, 1024, 768);
    scene.addRect(scene.sceneRect(), Qt::NoPen, QColor(0xF4, 0xF4, 0xF4));
    zorv::StageView view(&scene);
    view.setWindowTitle(QStringLiteral("Zorv"));
    view.resize(profile.screenSize());
    view.show();
    return app.exec();
}
