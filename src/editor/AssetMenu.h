#pragma once

#include "ui/CustomNumericStpper.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteTextFeild.h"
#include "ui/UIView.h"

#include <QDomElement>
#include <QList>
#include <QPointer>
#include <QString>

namespace zorv {

class Event;

// The graphics menu the editor menu bar hosts while a slide's graphic is
// edited: back to the outline, a title, and the commands of the kind shown.
// Its commands are bubbling "onTopMenuUpdate" events (`isAsset` true except
// for "showSlideEditor") that pass up through the bar.
class AssetMenu : public UIView {
    Q_OBJECT
public:
    inline static const QString SELECTOR_PREFIX = QStringLiteral("assetSeletor:");

    explicit AssetMenu(QGraphicsItem* parent = nullptr);
    ~AssetMenu() override;

    // kind: "image", "normalChart", "nonDataChart", "table" or
    // "assetSeletor:" followed by a chart kind (the picker's bar).
    void updateViewData(const QString& kind = QString(), const QDomElement& slide = QDomElement());
    QString kind() const { return m_kind; }
    QDomElement data() const { return m_data; }
    bool isSelector() const { return m_kind.startsWith(SELECTOR_PREFIX); }
    QString baseKind() const;
    void clear();
    void applyLocalization();
    // Sends one command as the menu's controls do.
    void sendCommand(const QString& menu, const QVariant& menuData = {});
    // What a tap on the back arrow does; false when no arrow takes one.
    bool goBack();

    // Set when Select or Delete was used: the bar builds the menu again.
    bool hasUpdate = false;
    // The lower row: image tools, chart tabs or table layouts, left to right.
    QList<SpriteButton*> commandButtons() const { return m_commands; }
    QString selectedTab() const { return m_selectedTab; }

    // Its controls, as the tests and tools drive them.
    SpriteTextFeild* titleLabel() const { return m_titleLabel; }
    SpriteButton* backButton() const { return m_backButton; }
    SpriteButton* deleteButton() const { return m_deleteButton; }
    SpriteButton* selectButton() const { return m_selectButton; }
    CustomNumericStpper* stepper() const { return m_stepper; }
    // Whether the menu has commands under its bar (image, chart, table).
    bool hasCommandRow() const { return !m_commands.isEmpty(); }

protected:
    void sizeChanged() override;

private:
    SpriteButton* makeButton(const QString& icon, const QString& name, double w, double h);
    void onTap(Event& e);
    void onStep(Event& e);
    void showSelectedTab();
    void layout();

    QString m_kind;
    QDomElement m_data;
    QList<SpriteButton*> m_commands;
    QString m_selectedTab;
    QPointer<SpriteTextFeild> m_titleLabel;
    QPointer<SpriteButton> m_backButton;
    QPointer<SpriteButton> m_deleteButton;
    QPointer<SpriteButton> m_selectButton;
    QPointer<CustomNumericStpper> m_stepper;
};

} // namespace zorv
