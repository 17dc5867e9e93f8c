/*
 * Lists the stored orders of one sale and carries out what the user asks of them, handing the
 * choice to the sales window through its fields NumeroOrdem, NumOrdemEscolhida and Resposta.
 * TipoOrdem, read from that window, decides between the delivery and the fabrication functions.
 * Ativando is the full refresh: it runs Reiniciar, which rebuilds the rows, and then applies the
 * archive lock. Button work goes through BotaoEscolha_Click, which holds ocupado_ so that focus
 * changes caused by its own dialogs do not start another refresh from event.
 */
#include "SelecOrdem.h"
#include "EmitindoOrdem.h"
#include "VendForm.h"
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "core/OrdensVenda.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include "ui/ListaLinhas.h"
#include <QEvent>
#include <QPushButton>

namespace vendas {

namespace {

// Serves as button caption and as row marker: linhaNova recognises the row by comparing its first
// column with this text, so both must come from the same constant.
const QString NovaOrdem = QStringLiteral("Nova Ordem");

// Ends a button's work whatever way it leaves.
class Ocupado {
public:
    // Keeps the former value because guards nest: novaOrdem runs under the button's guard and
    // calls Ativando, which takes its own. When the inner one ends, the flag must still be true.
    explicit Ocupado(bool& flag) : flag_(flag), antes_(flag) { flag_ = true; }
    ~Ocupado() { flag_ = antes_; }
    Ocupado(const Ocupado&) = delete;
    Ocupado& operator=(const Ocupado&) = delete;

private:
    bool& flag_;
    bool antes_;
};

// The tab parts the two columns that ColList later reads back as 0 and 1. An invalid date leaves
// column 1 empty.
QString Linha(const QString& numero, const QDate& data) {
    return numero + QLatin1Char('\t') +
           (data.isValid() ? comum::Format(data, QStringLiteral("dd-mm-yyyy")) : QString());
}

} // namespace

// The constructor makes the window the dialog's parent, so the search among its direct children
// finds it from the second call on, and Qt deletes it with the window.
SelecOrdem& SelecOrdem::Unica(VendForm& janela) {
    auto* d = janela.findChild<SelecOrdem*>(QString(), Qt::FindDirectChildrenOnly);
    return d ? *d : *new SelecOrdem(janela);
}

SelecOrdem::SelecOrdem(VendForm& janela) : QDialog(&janela), janela_(janela) {
    setObjectName(QStringLiteral("SelecOrdem"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(386, 190);

    lista_ = new comum::ListaLinhas(this);
    lista_->setObjectName(QStringLiteral("ListaEscolha"));
    lista_->setGeometry(8, 8, 236, 174);
    lista_->DefineColunas({comum::ColunaLista(QStringLiteral("Número Ordem"), 110),
                           comum::ColunaLista(QStringLiteral("Data Emissão"), 100, Qt::AlignHCenter)});
    // The list's empty area takes the button face, as its header has it.
    QPalette cores = lista_->palette();
    cores.setColor(QPalette::Base, palette().color(QPalette::Button));
    cores.setColor(QPalette::AlternateBase, palette().color(QPalette::Button));
    lista_->setPalette(cores);
    lista_->viewport()->setAutoFillBackground(true);

    const QStringList legendas{NovaOrdem, QStringLiteral("Ordem Existente "), QStringLiteral("Excluir Ordem"),
                               QStringLiteral("Voltar")};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(legendas.at(i), this);
        b->setObjectName(QStringLiteral("BotaoEscolha%1").arg(i));
        // Buttons in a QDialog are auto-default, so Enter in the list would otherwise press one of
        // them.
        b->setAutoDefault(false);
        // The first three stand at 8, 44 and 80; "Voltar" at 156 ends at 182, level with the
        // bottom of the list (8 + 174).
        b->setGeometry(256, i < 3 ? 8 + i * 36 : 156, 122, 26);
        connect(b, &QPushButton::clicked, this, [this, i] { BotaoEscolha_Click(i); });
        botao_[static_cast<size_t>(i)] = b;
    }
    connect(lista_, &comum::ListaLinhas::escolheu, this, [this](int) { ListaEscolha_Click(); });
    connect(lista_, &comum::ListaLinhas::duploClique, this, [this](int) { ListaEscolha_DblClick(); });
}

QString SelecOrdem::nomeDoTipo() const {
    return janela_.TipoOrdem == 2 ? QStringLiteral("Ordem de Entrega") : QStringLiteral("Ordem de Fabricação");
}

bool SelecOrdem::linhaNova(int linha) const {
    return linha >= 0 && lista_->ColList(0, linha) == NovaOrdem;
}

// The current row counts just when it is also selected; the -1 otherwise makes the callers do
// nothing.
int SelecOrdem::linhaEscolhida() const {
    const int linha = lista_->ListIndex();
    return lista_->Selected(linha) ? linha : -1;
}

QDate SelecOrdem::DataDaLinhaEscolhida() const {
    const int linha = linhaEscolhida();
    if (linha < 0) return {};
    // Qt wants MM for the month, since mm means minutes there; the rows were written with the VB
    // pattern, where mm is the month.
    return QDate::fromString(lista_->ColList(1, linha), QStringLiteral("dd-MM-yyyy"));
}

// Calls the click handler itself, so that NumOrdemEscolhida follows a selection made by code too.
void SelecOrdem::selecionaLinha(int linha) {
    lista_->DefineListIndex(linha);
    if (linhaEscolhida() >= 0) ListaEscolha_Click();
}

void SelecOrdem::Reiniciar() {
    lista_->Limpa();
    setWindowTitle(nomeDoTipo());
    const qint64 venda = janela_.CodigoAtual;
    bool pode = false;
    try {
        const bool entrega = janela_.TipoOrdem == 2;
        const QList<OrdemDaVenda> ordens =
            entrega ? OrdensEntregaDaVenda(janela_.banco(), venda) : OrdensFabricacaoDaVenda(janela_.banco(), venda);
        for (const OrdemDaVenda& o : ordens)
            lista_->InsertRow(Linha(o.NumeroDocto, o.DataEmissao));
        // Asked after the rows are in: if any of the queries throws, pode stays false and no new
        // order is offered.
        pode = entrega ? PodeEntregar(janela_.banco(), venda) : PodeFabricar(janela_.banco(), venda);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Reiniciar"), e.descricao(), e.numero());
    }
    // Goes in last, and novaOrdem relies on that when it tests the final row.
    if (pode) lista_->InsertRow(Linha(NovaOrdem, comum::Hoje()));
    botao_[0]->setEnabled(pode);
    // Row 0 is the fallback, then the remembered row takes over. With two orders "Nova Ordem" is
    // row 2; once a third is stored, row 2 holds a stored order.
    selecionaLinha(0);
    // Past the end (the last order was deleted) nothing stays selected.
    if (lembrada_ != 0) selecionaLinha(lembrada_);
}

void SelecOrdem::Ativando() {
    // An error box the rebuild shows is not a return from elsewhere: closing it must not rebuild
    // the list again (a failing database would bring the box back for ever).
    Ocupado ocupado(ocupado_);
    saiu_ = false;
    Reiniciar();
    // Has to follow Reiniciar, which sets button 0 from pode alone and would undo the archive
    // lock.
    botao_[2]->setEnabled(!janela_.MortoCarregado);
    if (janela_.MortoCarregado) botao_[0]->setEnabled(false);
}

void SelecOrdem::Mostra() {
    Ativando();
    exec();
}

bool SelecOrdem::event(QEvent* evento) {
    // Back from another window (a choice dialog, the preview, another program): the list is read
    // again. Message boxes and dialogs a button opens are not a return: the button rebuilds itself.
    if (evento->type() == QEvent::WindowDeactivate && !ocupado_ && isVisible()) {
        saiu_ = true;
    } else if (evento->type() == QEvent::WindowActivate && saiu_ && !ocupado_) {
        saiu_ = false;
        Ativando();
    }
    return QDialog::event(evento);
}

void SelecOrdem::ListaEscolha_Click() {
    if (janela_.TipoOrdem == 2) return; // delivery numbers never name a fabrication order
    const int linha = linhaEscolhida();
    if (linha < 0 || linhaNova(linha)) return;
    try {
        // A number no longer stored (another PC deleted it) must not reprint the lines of the
        // order selected before it.
        janela_.NumOrdemEscolhida = NumOrdemDaVenda(janela_.banco(), janela_.CodigoAtual, lista_->ColList(0, linha));
    } catch (const comum::ErroBanco& e) {
        // A failed lookup must not leave the previously selected order's number in place.
        janela_.NumOrdemEscolhida = 0;
        comum::MostraErro(QStringLiteral("ListaEscolha_Click"), e.descricao(), e.numero());
    }
}

void SelecOrdem::ListaEscolha_DblClick() {
    const int linha = linhaEscolhida();
    if (linha < 0) return;
    // As a click of the button, so a disabled "Nova Ordem" (archive months) stays shut.
    botao_[linhaNova(linha) ? 0 : 1]->click();
}

void SelecOrdem::BotaoEscolha_Click(int indice) {
    Ocupado ocupado(ocupado_);
    switch (indice) {
    case 0:
        novaOrdem();
        break;
    case 1:
        ordemExistente();
        break;
    case 2:
        excluiOrdem();
        break;
    case 3:
        // Resposta is 0 for a new order, 1 for an existing one and 2 for going back. The base
        // reject is named explicitly because the override calls this method and would recurse
        // without end.
        janela_.Resposta = 2;
        QDialog::reject();
        break;
    default:
        break;
    }
}

void SelecOrdem::reject() {
    BotaoEscolha_Click(3);
}

void SelecOrdem::novaOrdem() {
    if (janela_.MortoCarregado) return;
    const int ultima = lista_->ListCount() - 1;
    // On an empty list ultima is -1, which linhaNova answers with false, so the message covers
    // that case too.
    if (!linhaNova(ultima)) {
        comum::MsgBox(QStringLiteral("Não existe produtos para Fabricar"), comum::vb::Information,
                      QStringLiteral("Sem produtos para fabricar"));
        return;
    }
    lembrada_ = ultima;
    janela_.Resposta = 0;
    EmitindoOrdem(janela_);
    Ativando();
}

void SelecOrdem::ordemExistente() {
    const int linha = linhaEscolhida();
    if (linha < 0) return;
    if (linhaNova(linha)) {
        comum::MsgBox(QStringLiteral("Selecione uma ") + nomeDoTipo() + QStringLiteral(" existente"),
                      comum::vb::Information, nomeDoTipo() + QStringLiteral(" não existente"));
        return;
    }
    // The number as displayed; the click handler below looks up the matching NumOrdemEscolhida.
    // Both must be set before EmitindoOrdem runs.
    janela_.NumeroOrdem = lista_->ColList(0, linha);
    lembrada_ = linha;
    ListaEscolha_Click(); // the order as stored now
    janela_.Resposta = 1;
    EmitindoOrdem(janela_);
    Ativando();
}

void SelecOrdem::excluiOrdem() {
    if (janela_.MortoCarregado) return;
    const int linha = linhaEscolhida();
    if (linha < 0) return;
    if (linhaNova(linha)) {
        comum::MsgBox(QStringLiteral("Selecione uma ") + nomeDoTipo() + QStringLiteral(" existente"),
                      comum::vb::Information, nomeDoTipo() + QStringLiteral(" não existente"));
        return;
    }
    if (comum::MsgBox(QStringLiteral("Deseja excluir esta ") + nomeDoTipo() + QStringLiteral("?"),
                      comum::vb::YesNo + comum::vb::Information,
                      QStringLiteral("Excluir ") + nomeDoTipo()) != comum::vb::Yes)
        return;
    janela_.NumeroOrdem = lista_->ColList(0, linha);
    lembrada_ = linha;
    const bool fabricacao = janela_.TipoOrdem != 2;
    ExclusaoOrdem r;
    try {
        r = fabricacao ? ExcluindoOrdemFabr(janela_.banco(), janela_.CodigoAtual, janela_.NumeroOrdem)
                       : ExcluindoOrdemEntr(janela_.banco(), janela_.CodigoAtual, janela_.NumeroOrdem);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(fabricacao ? QStringLiteral("ExcluindoOrdemFabr") : QStringLiteral("ExcluindoOrdemEntr"),
                          e.descricao(), e.numero());
    }
    if (fabricacao && r.NumOrdem != 0) janela_.NumOrdemEscolhida = r.NumOrdem;
    MostraAvisosReserva(r.avisos);
    // Reiniciar is enough here: with archive months loaded the method has already returned, so
    // there is no lock to reapply.
    Reiniciar();
}

void MostraSelecOrdem(VendForm& janela) {
    SelecOrdem::Unica(janela).Mostra();
}

} // namespace vendas
