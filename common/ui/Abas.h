#pragma once
// Tab control with the current tab counted from 0, read and written, and a notification that
// also tells which tab was shown before.
#include <QTabWidget>

namespace comum {

class Abas : public QTabWidget {
    Q_OBJECT
public:
    explicit Abas(QWidget* parent = nullptr);

    int Atual() const { return currentIndex(); }
    // Showing the tab already shown changes nothing and raises nothing.
    void DefineAtual(int aba) { setCurrentIndex(aba); }

Q_SIGNALS:
    void mudouAba(int atual, int anterior);

private:
    int anterior_ = -1;
};

} // namespace comum
