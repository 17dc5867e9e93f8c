#pragma once
// The start-up benchmarks' tools: a real program of the build installed in a folder of its own as
// ./suite install lays one out, started and timed to the moment its common start-up reports the
// main window shown and activated (SUITE_AVISA_JANELA=1, see common/ui/Inicio.h), and a real X
// display with a window manager for it to start on.
#include <QProcessEnvironment>
#include <QString>
#include <optional>

namespace bench {

// The program folder with its own copy of the executable (a symbolic link would make the program
// folder the build's) and Caminho.dad naming raiz, and the data folder raiz/Dados, still empty.
struct InstalacaoPrograma {
    QString nome;       // the executable's name
    QString programa;   // raiz/Programas
    QString executavel; // raiz/Programas/<nome>
    QString banco;      // raiz/Dados/Empresa.mdb
};
// Throws comum::ErroBanco.
InstalacaoPrograma InstalaPrograma(const QString& raiz, const QString& executavel);

// The generated data ends on 2009-08-31, so on any later day the bank and cash-book programs would
// open with the question whether to move the settled entries to the archive, and wait for an
// answer. The copy at banco is made an office that moved them today. Throws comum::ErroBanco.
void ArquivouHoje(const QString& banco);

// Milliseconds from the start of the process to its report, or nothing with the reason printed on
// standard error (qual names the database in that text). The program quits at once after its
// report; one that does not is ended.
std::optional<double> IniciaAteAJanela(const InstalacaoPrograma& inst, const QProcessEnvironment& ambiente,
                                       const char* qual, int esperaMs = 10000);

// Xvfb on a free display and openbox on it, for as long as the object lives. When either is
// missing or does not come up, ok() is false and motivo() says why.
class TelaX {
public:
    TelaX();
    ~TelaX();
    TelaX(const TelaX&) = delete;
    TelaX& operator=(const TelaX&) = delete;
    bool ok() const { return !display_.isEmpty(); }
    QString display() const { return display_; }
    QString motivo() const { return motivo_; }

private:
    qint64 servidor_ = 0;
    qint64 gerente_ = 0;
    QString display_;
    QString motivo_;
};

} // namespace bench
