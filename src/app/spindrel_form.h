#pragma once
// TSpindrelForm: the main window, the animation player and the commands.

#include <QMainWindow>
#include <QStringList>

namespace spindrel {

class TSpindrelForm : public QMainWindow {
    Q_OBJECT
public:
    // `arguments`: the command line without the program's name (a model, then animations),
    // read when the window is first shown.
    explicit TSpindrelForm(const QStringList& arguments, QWidget* parent = nullptr);
    ~TSpindrelForm() override;

private:
    QStringList arguments_;
};

} // namespace spindrel
