// Labels that show the same text in the same way take the same size, so a form measures each
// such text once: measuring lays the text out, and the faction pages repeat their labels
// page after page.
#pragma once

#include <QFont>
#include <QList>
#include <QMargins>
#include <QSize>
#include <QString>

class QLabel;

namespace stdcontrols {

class LabelSizes {
  public:
    // Sizes label to its text as QWidget::adjustSize does, measuring only a label unlike
    // every one fitted before it. Meant for the labels of one form as it finishes loading:
    // the fonts do not change meanwhile.
    void fit(QLabel* label);

  private:
    // Everything a label's measured size follows from: its text and font, and how it lays
    // them out. (Its limits need no place here: resizing holds a label within them.)
    struct Look {
        QString text;
        QFont font;
        int alignment, format, margin, indent, frameWidth, direction;
        bool wordWrap, heightForWidth;
        QMargins margins;
        bool operator==(const Look&) const = default;
    };
    static Look lookOf(const QLabel& label);

    QList<std::pair<Look, QSize>> sizes_;  // a form has a handful of labels
};

}  // namespace stdcontrols
