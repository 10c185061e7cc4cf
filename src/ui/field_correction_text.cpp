#include "ui/field_correction_text.h"

namespace fractonix::ui {

namespace {

using Kind = FieldCorrection::Kind;

QString bound_name(Kind kind, const QString& range)
{
    const bool top = kind == Kind::above_maximum;
    if (range.isEmpty()) return top ? QStringLiteral("its new maximum") : QStringLiteral("its new minimum");
    return (top ? QStringLiteral("the top of ") : QStringLiteral("the bottom of ")) + range;
}

} // namespace

QString correction_sentence(const FieldCorrection& c, CorrectedBy by, const QString& range)
{
    const QString result = by == CorrectedBy::run ? QStringLiteral("the run used")
                                                  : QStringLiteral("the field now holds");
    if (c.kind == Kind::not_a_number) {
        const QString what = c.typed.trimmed().isEmpty()
                                 ? c.field + QStringLiteral(" was empty")
                                 : QStringLiteral("%1 '%2' is not a number").arg(c.field, c.typed);
        return QStringLiteral("%1; %2 the default %3.").arg(what, result, c.now);
    }
    if (c.cause == FieldCorrection::Cause::bounds)
        return QStringLiteral("%1 moved from %2 to %3, %4.")
            .arg(c.field, c.typed, c.now, bound_name(c.kind, range));
    const QString side = c.kind == Kind::above_maximum ? QStringLiteral("above its maximum")
                                                       : QStringLiteral("below its minimum");
    return QStringLiteral("%1 %2 is %3 %4; %5 %4.").arg(c.field, c.typed, side, c.now, result);
}

QString replaced_name_sentence(const QString& typed, const QString& used)
{
    if (typed.isEmpty()) return QStringLiteral("Result name was empty; the run used '%1'.").arg(used);
    return QStringLiteral("Result name '%1' is not allowed; the run used '%2'.").arg(typed, used);
}

} // namespace fractonix::ui
