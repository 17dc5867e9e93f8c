/*
 * Runs the report list: it fills the account tree, gathers the accounts marked in it, and starts,
 * edits or deletes report definitions. A report run takes the chosen entry, asks for a period,
 * walks the tree into ContasEscolhidas and hands over to ImprimeRelatorio, which builds the report
 * from the member fields as they stand at that moment. Those fields must therefore be set before
 * the call. The tree is read for CodigoRelatorioEscolhido, while altering and deleting work on
 * CodigoRelatorioAtual.
 */
#include "ArvRelat.h"
#include "ArvoreContas.h"
#include "Contas.h"
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "reports/RelContas.h"
#include "reports/RelPersonal.h"
#include "ui/DataPeriodo.h"
#include "ui/ImprimeRelatorio.h"
#include <QListWidget>
#include <QSignalBlocker>

namespace contas {

namespace {

namespace vb = comum::vb;

// The entry chosen in the report list, or none.
QListWidgetItem* EntradaEscolhida(const QListWidget* lista) {
    if (!lista) return nullptr;
    const QList<QListWidgetItem*> escolhidas = lista->selectedItems();
    return escolhidas.isEmpty() ? nullptr : escolhidas.first();
}

// The entry must not be null. The code is the one stored under Qt::UserRole when the list was
// filled; data that is no number gives 0.
qint64 CodigoDa(const QListWidgetItem* entrada) {
    return entrada->data(Qt::UserRole).toLongLong();
}

// A true result guarantees a chosen entry, which is why the callers use EntradaEscolhida
// afterwards without a null check.
bool PedeEscolha(const QListWidget* lista) {
    if (EntradaEscolhida(lista)) return true;
    comum::MsgBox(QStringLiteral("Primeiro selecione o relatório na lista"), vb::Information,
                  QStringLiteral("Selecionar Relatório"));
    return false;
}

// The first entry whose text is exactly the name becomes the chosen one (which raises the
// list's click); none matching leaves the choice as it is.
void SelecionaNaLista(QListWidget* lista, const QString& nome) {
    for (int i = 0; i < lista->count(); ++i) {
        if (lista->item(i)->text() == nome) {
            lista->setCurrentRow(i);
            return;
        }
    }
}

} // namespace

// Builds the tree in a local model and hands it to the widget once, at the end. Each database read
// has its own try, so a failed one is reported and the remaining steps still run.
void Contas::ArvoreFundo() {
    if (!arvore_) return;
    Ampulheta ampulheta;
    ArvoreRelatorio arvore;
    try {
        arvore = ColocaConta(banco());
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Colocando dados no TreeView"), e.descricao(), e.numero());
    }
    MostraSemPai(arvore);
    try {
        ContasLer(banco(), arvore, CodigoRelatorioEscolhido);
    } catch (const comum::ErroBanco& e) {
        // The chart still shows, every mark "Nenhum".
        comum::MostraErro(QStringLiteral("ContasLendo"), e.descricao(), e.numero());
    }
    // The model is moved away here, so the local must not be read after this line; the expansion
    // works on the widget's copy.
    arvore_->Mostra(std::move(arvore));
    arvore_->ExpandeMarcados();
}

void Contas::BotaoVer_Click() {
    const QListWidgetItem* entrada = EntradaEscolhida(lista_);
    if (!entrada || !arvore_) return;

    comum::Programa& p = comum::programa();
    // Cleared before the picker opens, so a confirmation left by an earlier command can't pass for
    // this one.
    p.FoiConfirmado = false;
    comum::DataPeriodo::Mostra();
    const bool confirmado = p.FoiConfirmado;
    // The picker's flag is this command's alone.
    p.FoiConfirmado = false;
    if (!confirmado) return;
    const QDate inicio = QDate::fromString(p.PeriodoInicial, QStringLiteral("dd-MM-yyyy"));
    const QDate fim = QDate::fromString(p.PeriodoFinal, QStringLiteral("dd-MM-yyyy"));
    // Text that doesn't parse as dd-MM-yyyy gives an invalid QDate and ends the command without a
    // message. Equal dates pass as a one-day period; an end one day before the start does not.
    if (!inicio.isValid() || !fim.isValid() || fim < inicio) return;
    DataInicial = inicio;
    DataFinal = fim;

    Ampulheta ampulheta;
    // A tree never filled (no list click yet) is filled for the chosen report first.
    if (arvore_->Modelo().total() <= 1) {
        // Must come before ArvoreFundo, which reads the marks for this code.
        CodigoRelatorioEscolhido = CodigoDa(entrada);
        ArvoreFundo();
    }
    ContasEscolhidas.clear();
    PercorreArvore(arvore_->Modelo(), ArvoreRelatorio::Raiz, ContasEscolhidas);
    NomeRelatorioAtual = entrada->text();
    // Number 2 makes RelatoriosContas build RelPersonal, the report that uses the accounts, name
    // and period set above.
    ImprimeRelatorio(2);
}

void Contas::NovaDefinicao() {
    if (!lista_) return;
    ModoRelatorio = NovoRelatorio;
    Editor()->Abre();
    SelecionaNaLista(lista_, NomeRelatorioAtual);
}

void Contas::AlteraDefinicao() {
    if (!PedeEscolha(lista_)) return;
    const QListWidgetItem* entrada = EntradaEscolhida(lista_);
    ModoRelatorio = AlteraRelatorio;
    // Name and code are copied before the editor opens, so the list entry is not needed
    // afterwards.
    NomeRelatorioAtual = entrada->text();
    CodigoRelatorioAtual = CodigoDa(entrada);
    Editor()->Abre();
    SelecionaNaLista(lista_, NomeRelatorioAtual);
}

void Contas::ExcluiDefinicao() {
    if (!PedeEscolha(lista_)) return;
    const QListWidgetItem* entrada = EntradaEscolhida(lista_);
    if (comum::MsgBox(QStringLiteral("Deseja excluir definivamente o relatório ") + entrada->text().trimmed() +
                          QStringLiteral("?"),
                      vb::YesNo | vb::Question | vb::DefaultButton1, QStringLiteral("Excluir relatório")) != vb::Yes)
        return;
    NomeRelatorioAtual = entrada->text();
    CodigoRelatorioAtual = CodigoDa(entrada);
    QList<RelatorioExistente> existentes;
    try {
        // A report another PC deleted meanwhile is simply gone: the list is refilled either way.
        ExcluindoRelatorio(banco(), CodigoRelatorioAtual);
        existentes = RelatoriosExistentes(banco());
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Excluindo relatório"), e.descricao(), e.numero());
        return;
    }
    {
        // Silences the list while it is emptied and refilled. The inner block ends the silence
        // before setCurrentRow below, so that choice does raise its signals.
        const QSignalBlocker bloqueio(lista_);
        // This deletes the items, so entrada dangles from here on.
        lista_->clear();
        for (const RelatorioExistente& r : existentes) {
            auto* item = new QListWidgetItem(r.NomeRelatorio);
            item->setData(Qt::UserRole, r.CodigoRelatorio);
            lista_->addItem(item);
        }
    }
    if (lista_->count() > 0) lista_->setCurrentRow(0);
}

// The returned function keeps its own copies of the level, accounts, name, dates and logo path, so
// later changes to the caller's fields don't reach it. The database is held by pointer and must
// outlive the function. A number other than 1 or 2 yields null.
comum::ListaRelatorios RelatoriosContas(comum::BancoDados& banco, int nivel, const QList<ContaEscolhida>& escolhidas,
                                        const QString& nomeRelatorio, const QDate& de, const QDate& ate,
                                        const QString& caminhoLogo) {
    comum::BancoDados* b = &banco;
    return [=](int n) -> std::unique_ptr<comum::Relatorio> {
        switch (n) {
        case 1:
            return std::make_unique<RelContas>(*b, nivel, caminhoLogo);
        case 2:
            return std::make_unique<RelPersonal>(*b, escolhidas, nomeRelatorio, de, ate, caminhoLogo);
        default:
            return nullptr;
        }
    };
}

void Contas::ImprimeRelatorio(int Numero) {
    comum::ImprimeRelatorio(Numero, RelatoriosContas(banco(), NivelAtual, ContasEscolhidas, NomeRelatorioAtual,
                                                     DataInicial, DataFinal, CaminhoLogo));
}

} // namespace contas
