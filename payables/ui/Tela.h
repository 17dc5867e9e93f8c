#pragma once
// What the payables window and its three tab panels share about the document on screen.
#include "core/Documento.h"
#include <QString>
#include <functional>

class QWidget;

namespace comum {
class BancoDados;
}

namespace pagar {

struct Tela {
    explicit Tela(comum::BancoDados& b) : banco(b) {}
    comum::BancoDados& banco;
    Documento doc;       // the document shown, or being entered or altered
    int TipoConta = 0;   // Visao
    bool ModoVenda = false;
    bool EstaInserindo = false;
    bool EstaAlterando = false;
    bool MortoCarregado = false;
    // The level-2 group the postings of the document take (AchandoCodigoConta); 0 none. Reset when a
    // document is shown, started or opened for alteration.
    qint64 ContaEscolhida = 0;

    // The window's services the panels call.
    std::function<void(QWidget*)> MenuBotao;              // right button on a field, list or button
    std::function<void(const QString&)> MostraStatus;     // hint in the first status panel
    std::function<QString()> DataDocumento;               // the header's date text
    std::function<comum::Moeda()> ValorTotal;             // the header's total as shown

    bool Editando() const { return EstaInserindo || EstaAlterando; }
};

} // namespace pagar
