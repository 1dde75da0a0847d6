#include "app/spindrel_form.h"

namespace spindrel {

TSpindrelForm::TSpindrelForm(const QStringList& arguments, QWidget* parent)
    : QMainWindow(parent), arguments_(arguments) {
    setObjectName(QStringLiteral("SpindrelForm"));
    setWindowTitle(QStringLiteral("Spindrel"));
}

TSpindrelForm::~TSpindrelForm() = default;

} // namespace spindrel
