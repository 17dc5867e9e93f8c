/*
 * Shows a fixed-size dialog with four text boxes, loads them from the database while it is being
 * built and writes them back on OK. ArquivoLer and ArquivoGravar are the two ends of that path,
 * both on the program's shared connection, and moeda_ holds the boxes in the order both of them
 * use. The dialog closes as accepted only when the write raised no database error.
 */
#include "Valores.h"
#include "core/BancoDados.h"
#include "core/Empresa.h"
#include "core/Programa.h"
#include "ui/CaixaEntrada.h"
#include "ui/FonteFormulario.h"
#include "ui/TeclaEnter.h"
#include "ui/Twips.h"
#include <QLabel>
#include <QPushButton>

namespace produtos {

Valores::Valores(QWidget* pai) : QDialog(pai) {
    setWindowTitle(QStringLiteral("Dados da Moeda"));
    setFixedSize(comum::EmPixels(4770), comum::EmPixels(3105));
    setFont(comum::FonteFormulario(font()));

    const char* rotulos[4] = {"Nome singular da moeda", "Nome plural da moeda", "Nome singular dos decimais",
                              "Nome plural dos decimais"};
    for (int i = 0; i < 4; ++i) {
        // The rows lie 360 twips apart: 270, 630, 990 and 1350.
        const int topo = 270 + 360 * i;
        auto* rotulo = new QLabel(QString::fromUtf8(rotulos[i]), this);
        rotulo->setGeometry(comum::EmPixels(180, topo, 2310, 285));
        rotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        moeda_[i] = new comum::CaixaEntrada(this);
        moeda_[i]->setObjectName(QStringLiteral("Moeda%1").arg(i));
        moeda_[i]->setGeometry(comum::EmPixels(2580, topo, 1755, 285));
        moeda_[i]->DefineMaximo(TamanhoMoeda);
    }
    const char* legendas[2] = {"OK", "Cancelar"};
    const char* dicas[2] = {"Confirma alterações", "Cancela alterações"};
    const int esquerdas[2] = {420, 2880};
    for (int i = 0; i < 2; ++i) {
        comando_[i] = new QPushButton(QString::fromUtf8(legendas[i]), this);
        comando_[i]->setObjectName(QStringLiteral("Comando%1").arg(i));
        comando_[i]->setGeometry(comum::EmPixels(esquerdas[i], 2010, 1215, 375));
        comando_[i]->setToolTip(QString::fromUtf8(dicas[i]));
        // Otherwise Qt would let Enter in a text box press one of the buttons.
        comando_[i]->setAutoDefault(false);
    }
    connect(comando_[0], &QPushButton::clicked, this, [this] {
        if (ArquivoGravar()) accept();
    });
    connect(comando_[1], &QPushButton::clicked, this, &QDialog::reject);
    comum::TeclaEnter::instala(this);
    comum::SelecaoAoFocar::instala(this);
    // Runs last because it fills the boxes and, on a failed read, disables comando_[0]; both must
    // exist by now.
    ArquivoLer();
}

void Valores::ArquivoLer() {
    NomesMoeda v;
    try {
        v = LeMoeda(*comum::programa().banco);
    } catch (const comum::ErroBanco& e) {
        // Saving boxes that were never read would empty the names: only "Cancelar" is left.
        MostraErroEmRede(e);
        comando_[0]->setEnabled(false);
        return;
    }
    for (int i = 0; i < 4; ++i)
        moeda_[i]->DefineTexto(v[i]);
}

bool Valores::ArquivoGravar() {
    try {
        // The order is that of the labels and of LeMoeda's result; swapping two would store a word
        // in another's place.
        GravaMoeda(*comum::programa().banco,
                   {moeda_[0]->Texto(), moeda_[1]->Texto(), moeda_[2]->Texto(), moeda_[3]->Texto()});
    } catch (const comum::ErroBanco& e) {
        MostraErroEmRede(e);
        return false;
    }
    return true;
}

} // namespace produtos
