/*
 * Asks for a presentation name and answers with an event; the owner decides what to do with the
 * name and closes the prompt. setPopupType chooses the texts, the field limits what can be typed,
 * and the check mark or Enter leads to accept, which either explains a refusal in the help line
 * and waits or dispatches the name. Keys are heard on the scene while the prompt is on it. Once
 * closePopup has run, m_closed stays set and the prompt cannot be used again.
 */
#include "doclist/PopupFileOption.h"

#include "model/AppScaleValue.h"
#include "model/Constants.h"
#include "model/DataHelper.h"
#include "model/EventConstants.h"
#include "model/ManageModel.h"
#include "model/QZEventConstants.h"
#include "model/QZStyleFactory.h"
#include "model/StyleUtils.h"
#include "model/UIEvent.h"
#include "platform/EventDispatcher.h"
#include "platform/Paths.h"
#include "platform/popup/Stage.h"
#include "ui/IconParser.h"
#include "ui/PlatformEvents.h"
#include "ui/QZDisplayUtils.h"
#include "ui/SpriteTextFeild.h"
#include "ui/UIButton.h"
#include "ui/UILabel.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace zorv {

namespace {
// Stands in the field until a type is set, and stays for upload and download, which bring no
// prompt of their own.
const QString kDefaultPrompt = QStringLiteral("Enter Zorv name");
constexpr uint kHelpColor = 0x6B7078;
constexpr uint kSeparatorColor = 0xE1E4E8;
constexpr uint kBorderColor = 0x333333;

QString label(const char* key) {
    return DataHelper::getUiLabel(QString::fromLatin1(key));
}
} // namespace

PopupFileOption::PopupFileOption(QGraphicsItem* parent) : FileOptionPopup(parent) {
    m_title = new UILabel(this);
    m_title->setStyleName(QStringLiteral("inputPopTitleStyle"));
    m_title->setStyle(QStringLiteral("maxDisplayedLines"), 1);

    m_field = new SpriteTextFeild(this);
    m_field->setStyleName(StyleUtils::STYLE_GRAY_14);
    // Typed text dark; the prompt shows the same colour at half strength.
    m_field->setStyle(QStringLiteral("color"), 0x333333);
    m_field->setMaxChar(INT_MAX_NAME_CHARS);
    m_field->setRestrict(Constants::STR_RESTRICT_DOC_NAME);
    m_field->setPrompt(kDefaultPrompt);
    m_field->setText(QString());

    m_check = new UIButton(false, this);
    m_check->setStyleName(QStringLiteral("imageThumbnail"));
    m_check->setStyle(QStringLiteral("iconPlacement"), QStringLiteral("center"));
    m_check->setIcon(IconParser::instance().getIcon(QStringLiteral("ico_check_mark")));
    m_check->setSize(AppScaleValue::INT_NORMAL_BUTTON_HEIGHT,
                     AppScaleValue::INT_NORMAL_BUTTON_HEIGHT);
    m_check->setToolTip(
        DataHelper::getToolTipText(QStringLiteral("confirmname"), QStringLiteral("doclist")));

    m_help = new UILabel(this);
    m_help->setStyleName(QZStyleFactory::STYLE_BLACK_CONTENT);
    m_help->setStyle(QStringLiteral("fontSize"), AppScaleValue::INT_APP_FONT_SIZE_14);
    m_help->setStyle(QStringLiteral("color"), kHelpColor);
    m_help->setStyle(QStringLiteral("textAlign"), QStringLiteral("center"));

    auto& d = EventDispatcher::instance();
    d.addEventListener(m_check, PlatformEvents::CLICK, this, QStringLiteral("accept"),
                       [this](Event&) { accept(); });
    d.addEventListener(this, PlatformEvents::RELEASE_OUTSIDE, this,
                       &PopupFileOption::onReleaseOutside);
    d.addEventListener(this, PlatformEvents::TEXT_REFUSED, this, &PopupFileOption::onRefused);
    layout();
}

// The scene can outlive the prompt, so its key listener is removed even when closePopup was never
// called.
PopupFileOption::~PopupFileOption() {
    stopListeningForKeys();
}

void PopupFileOption::setPopupType(const QString& type) {
    m_type = type;
    QString title, help, prompt = kDefaultPrompt;
    if (type == Constants::STR_POP_TYPE_DOC_CREATE_WITH_NAME) {
        title = label("zorvname");
        help = label("zorvnamemessage");
        prompt = label("zorvnameprompt");
    } else if (type == Constants::STR_POP_TYPE_DOC_DUPLICATE) {
        title = label("duplicatetitle");
        help = label("duplicatemessage");
        prompt = label("duplicateprompt");
    } else if (type == Constants::STR_POP_TYPE_UPLOAD) {
        title = label("saveonlinetitle");
        help = label("saveonlinemessage");
    } else if (type == Constants::STR_POP_TYPE_DOWNLOAD) {
        title = label("downloadzorvtitle");
        help = label("downloadzorvmessage");
    }
    if (m_title)
        m_title->setText(title);
    if (m_help)
        m_help->setText(help);
    if (m_field) {
        // What was typed is read before the prompt changes and written back after it, so setting a
        // type does not lose it.
        const QString typed = m_field->text();
        m_field->setPrompt(prompt);
        m_field->setText(typed);
    }
    layout();
}

QString PopupFileOption::fileName() const {
    return m_field ? ManageModel::instance().validateDocName(m_field->text()) : QString();
}

void PopupFileOption::setFileName(const QString& name) {
    if (m_field)
        m_field->setText(ManageModel::instance().validateDocName(name));
}

// Refused characters take precedence over the length: for "/?" the help line names both
// characters, even if the text was also too long. The message stays until another message or a new
// type replaces it.
void PopupFileOption::onRefused(Event& e) {
    if (!m_help)
        return;
    // Typing that the field does not take is said, never dropped unseen.
    const QString refused = e.data.value(QStringLiteral("refused")).toString();
    if (!refused.isEmpty()) {
        QStringList shown;
        for (QChar c : refused)
            shown.append(QStringLiteral("\u201C%1\u201D").arg(c));
        m_help->setText(label("filenamerefused").arg(shown.join(QStringLiteral(", "))));
    } else if (e.data.value(QStringLiteral("tooLong")).toBool()) {
        m_help->setText(label("filenametoolong").arg(INT_MAX_NAME_CHARS));
    }
}

// Looks for a plain file: "Plan" is taken if "Plan.zorv" is a file in the documents folder. A
// folder of that name does not count, nor does a name for which resolveUnder gives no path.
bool PopupFileOption::packageExists(const QString& name) {
    const ManageModel& model = ManageModel::instance();
    const auto path = Paths::resolveUnder(model.docsStorageDirectory(),
                                          model.validateDocName(name) + QStringLiteral(".zorv"));
    return path && QFileInfo(*path).isFile();
}

void PopupFileOption::accept() {
    if (m_closed || !m_field)
        return;
    // Matches nothing but blanks and commas, so "" and " , " are refused while "a b" passes. The
    // test reads the raw text, before validateDocName is applied.
    static const QRegularExpression kEmpty(QStringLiteral("^[\\s,]*$"));
    if (kEmpty.match(m_field->text()).hasMatch()) {
        m_help->setText(label("filenameempty"));
        return;
    }
    const QString name = fileName();
    // Upload and download skip this test, so for them an existing package of that name is no
    // obstacle. On a clash the field is emptied and the prompt waits for another name.
    if (m_type == Constants::STR_POP_TYPE_DOC_CREATE_WITH_NAME ||
        m_type == Constants::STR_POP_TYPE_DOC_DUPLICATE) {
        if (packageExists(name)) {
            m_help->setText(label("filenamealreadyexits"));
            m_field->setText(QString());
            return;
        }
    }
    // Set before the event goes out, so its listeners already find the new name in the model. For
    // the other types the name travels in the event alone.
    if (m_type == Constants::STR_POP_TYPE_DOC_CREATE_WITH_NAME)
        ManageModel::instance().strDocName = name;
    UIEvent e(EventConstants::EVENT_POP_FILE_OPTIONS_CHANGE, false, false,
              {{QStringLiteral("type"), m_type},
               {QStringLiteral("fileName"), name},
               {QStringLiteral("funcCallBack"), QVariant::fromValue(funcCallBack)},
               {QStringLiteral("arrCallBackArgs"), arrCallBackArgs}});
    EventDispatcher::instance().dispatchEvent(this, e);
}

void PopupFileOption::closePopup() {
    // Goes first, so that accept, layout and addedToStage do nothing from here on, whatever the
    // clean-up below sets off.
    m_closed = true;
    stopListeningForKeys();
    EventDispatcher::instance().removeAllListenersOf(this);
    if (m_check)
        EventDispatcher::instance().removeAllListenersOf(m_check);
    QZDisplayUtils::removeAllItems(this);
}

void PopupFileOption::sizeChanged() {
    layout();
}

void PopupFileOption::layout() {
    if (m_closed || !m_title)
        return;
    const double pad10 = AppScaleValue::INT_PAD_10;
    const double pad20 = AppScaleValue::INT_PAD_20;
    const double pad30 = AppScaleValue::INT_PAD_30;
    const double fieldH = AppScaleValue::INT_NORMAL_BUTTON_HEIGHT;
    const double w = width();

    m_title->setPos(pad10, pad10);
    m_title->setSize(std::max(0.0, w - 2 * pad10), AppScaleValue::INT_MAIN_MENU_BUTTON_HEIGHT);
    const double lineY = m_title->y() + m_title->height() + AppScaleValue::INT_PAD_5;

    const double fieldY = lineY + pad20;
    // The check mark is placed first because the field takes the width left of it: w less the
    // check mark, pad20 on both sides and pad10 between the two. The max keeps a narrow prompt
    // from asking for a negative width.
    m_check->setPos(w - pad20 - fieldH, fieldY);
    m_field->setPos(pad20, fieldY);
    m_field->setSize(std::max(0.0, m_check->x() - pad10 - pad20), fieldH);

    m_help->setPos(pad20, fieldY + fieldH + pad10);
    m_help->setSize(std::max(0.0, w - 2 * pad20), 2 * pad30);
    // The height follows from paddings and fixed control heights, not from the current height, so
    // the nested pass finds height() equal to h and does not set it again.
    const double h = m_help->y() + m_help->height() + pad30;
    if (height() != h)
        setHeight(h); // re-enters layout once with the same numbers

    Graphics& g = graphics();
    g.clear();
    g.lineStyle(1, kBorderColor, 1);
    g.beginFill(0xFFFFFF, 1);
    g.drawRect(0, 0, w, h);
    g.endFill();
    g.lineStyle(1, kSeparatorColor, 1);
    g.moveTo(pad10, lineY);
    g.lineTo(w - pad10, lineY);
    g.lineStyle();
}

void PopupFileOption::addedToStage() {
    if (!m_closed)
        listenForKeys();
}

void PopupFileOption::removedFromStage() {
    stopListeningForKeys();
}

// Being added again to the same scene adds no second listener, which could make one Enter accept
// twice. On a new scene the old listener is dropped first.
void PopupFileOption::listenForKeys() {
    QObject* stage = scene();
    if (!stage || m_keyTarget == stage)
        return;
    stopListeningForKeys();
    m_keyTarget = stage;
    EventDispatcher::instance().addEventListener(stage, Stage::KEY_DOWN, this,
                                                 &PopupFileOption::onKey);
}

// May be called at any time: m_keyTarget is null when nothing is listened to, or once the scene
// itself has been deleted.
void PopupFileOption::stopListeningForKeys() {
    if (m_keyTarget)
        EventDispatcher::instance().removeEventListener(m_keyTarget, Stage::KEY_DOWN, this,
                                                        &PopupFileOption::onKey);
    m_keyTarget = nullptr;
}

void PopupFileOption::onKey(Event& e) {
    const int code = e.data.value(QStringLiteral("keyCode")).toInt();
    if (code == Stage::KEY_ENTER)
        accept();
    else if (code == Stage::KEY_ESCAPE)
        EventDispatcher::instance().dispatchEvent(this, UIEvent(QZEventConstants::EVENT_CLOSE));
}

void PopupFileOption::onReleaseOutside(Event& e) {
    // A press on a child released on another child is still inside.
    const QPointF at(e.data.value(QStringLiteral("stageX")).toDouble(),
                     e.data.value(QStringLiteral("stageY")).toDouble());
    // The event carries scene coordinates, while the rectangle is in the prompt's own. For an
    // unscaled prompt of 300 by 200 at scene (100, 50), a release at (250, 80) becomes (150, 30)
    // and is ignored, while (90, 80) becomes (-10, 30) and raises close.
    const QPointF local = mapFromScene(at);
    if (QRectF(0, 0, width(), height()).contains(local))
        return;
    EventDispatcher::instance().dispatchEvent(this, UIEvent(QZEventConstants::EVENT_CLOSE));
}

} // namespace zorv
