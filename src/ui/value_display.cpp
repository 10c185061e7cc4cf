#include "ui/value_display.h"

#include "ui/char_width.h"
#include "ui/contrast.h"
#include "ui/number_input.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace fractonix::ui {

ValueDisplay::ValueDisplay(QWidget* parent, const QString& value, const QString& text, int width)
    : QFrame(parent), label_(new QLabel(text, this)), box_(new QLineEdit(value, this))
{
    setObjectName(QStringLiteral("ValueDisplay"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(label_, 0, Qt::AlignHCenter);
    layout->addWidget(box_, 0, Qt::AlignHCenter);
    box_->setEnabled(false);
    box_->setFocusPolicy(Qt::NoFocus);
    // Disabled fields are grey in every theme; the value must read like any other text.
    box_->setStyleSheet(QStringLiteral("QLineEdit:disabled { color: black; }"));
    box_->setFixedWidth(char_width_px(*box_, width));
}

void ValueDisplay::update_label(const QString& text) { label_->setText(text); }

void ValueDisplay::set(const QString& value) { box_->setText(value); }

void ValueDisplay::set(const numeric::TypedNumber& value) { box_->setText(number_text(value)); }

void ValueDisplay::set_background(const QColor& colour)
{
    // Only this frame, not the box inside it. The label keeps the page's text colour where that
    // reads well on the new background, and turns black or white where it would not.
    if (!label_colour_.isValid()) {
        label_->ensurePolished();
        label_colour_ = label_->palette().color(QPalette::WindowText);
    }
    QString sheet = QStringLiteral("QFrame#ValueDisplay { background-color: %1; }").arg(colour.name());
    if (contrast_ratio(label_colour_, colour) < minimum_text_contrast)
        sheet += QStringLiteral(" QFrame#ValueDisplay > QLabel { color: %1; }")
                     .arg(readable_text_on(colour).name());
    setStyleSheet(sheet);
}

QString ValueDisplay::value() const { return box_->text(); }

QString ValueDisplay::label_text() const { return label_->text(); }

} // namespace fractonix::ui
