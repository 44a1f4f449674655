#pragma once

#include <QColor>
#include <QDomElement>
#include <QImage>
#include <QString>

// Pictures of the slide graphics drawn by the app's own views: the stage
// picture the theme engine would show, and the picker's preview card.
class ChartPictures {
public:
    // A title style of one sequence, as a theme's theme.xml gives it.
    static QDomElement style(QDomDocument& doc, quint32 normal, quint32 highlight);
    // The slide's graphic built for presenting at 1000 x 750 in the style's
    // sequence, after the given number of presenting steps, over a background.
    static QImage stage(const QDomElement& slide, const QDomElement& style, int sequence,
                        const QColor& top, const QColor& bottom, int steps, double ratio = 1);
    // The graphic as the chart editing surface builds it: edit mode, the edit
    // style, the given pane size, on white.
    static QImage edit(const QDomElement& slide, const QSize& pane);
    // The picker's preview: a square card with the kind's name, the picker
    // entry and the graphic in the preview colours; side in logical pixels.
    static QImage preview(const QDomElement& slide, const QString& name, const QString& entry,
                          int steps, int side, double ratio);
    // Pictures side by side in rows, scaled to the given cell width, each
    // with a caption.
    static QImage sheet(const QList<QImage>& pictures, const QStringList& captions, int columns,
                        int cellWidth, const QColor& background);
};
