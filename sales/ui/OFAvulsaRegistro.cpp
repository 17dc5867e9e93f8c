// The record of a stand-alone order: show, new, alter, delete, the check and the save or cancel,
// and the proposal from the minimum stock. The rows are core/OrdemAvulsa.h's; each save or
// delete is one transaction there, and its messages are shown here once it has ended.
#include "OFAvulsa.h"
#include "RezoveBasUi.h"
#include "VendForm.h"
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "core/LinhasEditaveis.h"
#include "core/Numeracao.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include "products/core/ArvoreComposicao.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoMascara.h"
#include "ui/CampoNumero.h"
#include "ui/EditorLinhas.h"
#include "ui/ListaLinhas.h"
#include <QPushButton>

namespace vendas {

namespace {

// Shared by three refusals: opening an order for alteration, deleting it and saving it. The box
// title tells the user which one was refused.
const QString TextoProduzida =
    QStringLiteral("Existe produto já produzido desta Ordem.\rPrimeiro exclua a produção, se possível.");

void Informa(const QString& texto, const QString& titulo) {
    comum::MsgBox(texto, comum::vb::Information, titulo);
}

// Bands, mode and flags of an order being entered or altered.
void EntraEdicao(OFAvulsa& j, bool inserindo) {
    j.Navegar(false);
    j.Menu()->MostraBarra(QStringLiteral("Barra1"), false);
    j.Menu()->MostraBarra(QStringLiteral("Barra2"), true);
    j.MudandoModo(inserindo ? QStringLiteral("Inserir") : QStringLiteral("Alterar"));
    // The two flags are opposites. GravandoOrdem reads EstaInserindo to choose between a new order
    // and an existing one, and encerraEdicao clears both.
    comum::programa().EstaInserindo = inserindo;
    comum::programa().EstaAlterando = !inserindo;
    j.UltimoTipo.clear();
    j.UltimaLinha.clear();
}

} // namespace

void OFAvulsa::mostraAvisos(const AvisosReserva& avisos) {
    MostraAvisosReserva(avisos);
}

// Blanks the header and the item entry fields only. The grid, the two item vectors and NumOrdem
// are left to the caller, which has to reset them itself when no order is on show.
void OFAvulsa::LimpandoOrdem() {
    dataEmissao_->DefineTexto(QString());
    for (comum::CaixaEntrada* c : combo_)
        c->DefineTexto(QString());
    unidProd_->DefineTexto(QString());
    qdeProd_->Limpa();
    numeroDocumento_->DefineTexto(QString());
}

// Shows the order at RegistroAtual, which counts from 1 while ordens_ counts from 0: position 3 is
// ordens_[2]. Header, grid, item vectors and menu permissions are all refreshed together, so a
// later alteration starts from what was read here.
void OFAvulsa::MostraOrdem() {
    const bool morto = janela_.MortoCarregado;
    // Entry 0 of an item vector is a placeholder and the lines start at 1, so a vector of size 1
    // is an order without items. The loops over VetorProd start at 1 for the same reason.
    VetorProd = ItensAvulsos(1);
    VetorGuardado = ItensAvulsos(1);
    if (TotalRegistros < 1 || RegistroAtual < 1 || RegistroAtual > ordens_.size()) {
        // No order on show: neither a deleted order's number nor a cancelled proposal is printed.
        NumeroOrdem.clear();
        NumOrdem = 0;
        LimpandoOrdem();
        listaProd_->Limpa();
        menu_->Habilita(QStringLiteral("ID_Alterar"), false);
        menu_->Habilita(QStringLiteral("ID_Excluir"), false);
        // With the archive months loaded nothing may be entered, an empty list included.
        menu_->Habilita(QStringLiteral("ID_Incluir"), !morto);
        return;
    }
    const OrdemAvulsa& ordem = ordens_[RegistroAtual - 1];
    dataEmissao_->DefineData(ordem.DataEmissao);
    NumOrdem = ordem.NumOrdem;
    NumeroOrdem = ordem.NumeroDocto;
    numeroDocumento_->DefineTexto(NumeroOrdem);
    for (const char* id : {"ID_Incluir", "ID_Alterar", "ID_Excluir"})
        menu_->Habilita(QString::fromLatin1(id), !morto);

    listaProd_->Limpa();
    AvisosReserva avisos;
    try {
        VetorProd = LeItensAvulsos(banco(), NumOrdem, avisos);
    } catch (const comum::ErroBanco& e) {
        // After a failed read the header stays on show with an empty grid, because the code below
        // goes on with a vector that has no lines.
        comum::MostraErro(QStringLiteral("Mostra Ordem"), e.descricao(), e.numero());
        VetorProd = ItensAvulsos(1);
    }
    // Restores the placeholder at entry 0 when the read brings back nothing at all.
    if (VetorProd.isEmpty()) VetorProd = ItensAvulsos(1);
    // The copy is the state before any editing. GravandoOrdem hands it to the save beside
    // VetorProd and compares the two to set ItensAlterados.
    VetorGuardado = VetorProd;
    for (int i = 1; i < VetorProd.size(); ++i)
        adicionaLinha(VetorProd[i]);
    ReordenarListaProd();
    mostraAvisos(avisos);
    // The selected line is kept when the grid still has it: with 3 rows, LinhaProd 2 stays at 2,
    // while LinhaProd 4 falls back to row 0.
    if (listaProd_->ListCount() > 0)
        MostrarProd(LinhaProd < listaProd_->ListCount() ? LinhaProd : 0);
    else
        LimpaProd();
}

void OFAvulsa::InserindoOrdem() {
    DadosCorretos = true;
    try {
        // Only shown: the save takes the number that is next then.
        NumeroOrdem = comum::NumeroProposto(banco(), comum::Contador::OrdemFabricacao);
    } catch (const comum::ErroBanco& e) {
        // Failing to read the number does not stop the entry. The field stays blank, and the save
        // then skips the notice about a changed number because there was no proposal to compare.
        comum::MostraErro(QStringLiteral("Inserindo"), e.descricao(), e.numero());
        NumeroOrdem.clear();
    }
    VetorProd = ItensAvulsos(1);
    VetorGuardado = ItensAvulsos(1);
    listaProd_->Limpa();
    LimpandoOrdem();
    // Zero means not yet stored. If the entry is cancelled, encerraEdicao passes this zero to
    // SetarOrdem.
    NumOrdem = 0;
    // Both places take the same value: with 7 orders stored the bar reads "Registro 8/8".
    status_->defineTexto(2, QStringLiteral("Registro %1/%1").arg(TotalRegistros + 1));
    MostraStatusForm(this, QStringLiteral("Inserindo novo registro"));
    EntraEdicao(*this, true);
    // Written after LimpandoOrdem, which blanks this field.
    numeroDocumento_->DefineTexto(NumeroOrdem);
}

void OFAvulsa::AlterandoOrdem() {
    if (TotalRegistros == 0 || RegistroAtual < 1 || RegistroAtual > ordens_.size()) {
        Informa(QStringLiteral("Não tem nenhum registro"), QStringLiteral("Alterar"));
        return;
    }
    DadosCorretos = true;
    const OrdemAvulsa& ordem = ordens_[RegistroAtual - 1];
    NumeroOrdem = ordem.NumeroDocto;
    NumOrdem = ordem.NumOrdem;
    bool produzida = false;
    try {
        produzida = TemProducao(banco(), NumeroOrdem);
    } catch (const comum::ErroBanco&) {
        // The save checks again inside its transaction.
    }
    // Refused before EntraEdicao, so the bands, the mode and the flags stay as they were for
    // viewing.
    if (produzida) {
        Informa(TextoProduzida, QStringLiteral("Não pode ser alterada"));
        return;
    }
    MostraStatusForm(this, QStringLiteral("Alterando Registro"));
    EntraEdicao(*this, false);
}

void OFAvulsa::ExcluindoOrdem() {
    if (TotalRegistros < 1 || RegistroAtual < 1 || RegistroAtual > ordens_.size()) {
        Informa(QStringLiteral("Não tem nenhum registro"), QStringLiteral("Excluir"));
        return;
    }
    if (comum::MsgBox(QStringLiteral("Apaga este Registro?"),
                      comum::vb::YesNo | comum::vb::Question | comum::vb::DefaultButton2,
                      QStringLiteral("Excluir")) != comum::vb::Yes)
        return;
    const OrdemAvulsa ordem = ordens_[RegistroAtual - 1];
    NumeroOrdem = ordem.NumeroDocto;
    NumOrdem = ordem.NumOrdem;
    GravacaoAvulsa r;
    try {
        // The list position and the total are touched only after this returns without a refusal,
        // so an exception or a produced order leaves the screen on the same record.
        r = ExcluindoOrdemAvulsa(banco(), NumOrdem);
    } catch (const produtos::ErroComposicao& e) {
        produtos::MostraErroComposicao(e);
        return;
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Excluindo Registro"), e.descricao(), e.numero());
        return;
    }
    if (r.resultado == GravacaoAvulsa::Produzida) {
        Informa(TextoProduzida, QStringLiteral("Não pode ser excluida"));
        return;
    }
    // The order after the deleted one takes its place; after the last, the new last.
    qint64 seguinte = 0;
    // ordens_ still holds the deleted order here. Deleting 3 of 5 takes ordens_[3], the fourth
    // order, which moves up to position 3. Deleting 5 of 5 takes ordens_[3] too, and the position
    // drops to 4. Deleting the only order leaves seguinte at 0.
    if (RegistroAtual < TotalRegistros)
        seguinte = ordens_[RegistroAtual].NumOrdem;
    else if (TotalRegistros > 1) {
        seguinte = ordens_[RegistroAtual - 2].NumOrdem;
        --RegistroAtual;
    }
    TotalRegistros = TotalDeRegistros();
    // Keeps the position inside the new count: 5 with 4 orders left becomes 4, and with none left
    // it becomes 0, which MostraOrdem treats as no order on show.
    RegistroAtual = qBound(TotalRegistros > 0 ? 1 : 0, RegistroAtual, TotalRegistros);
    SetarOrdem(seguinte);
    mostraAvisos(r.avisos);
    NumerandoRegistro();
}

// Leaves its verdict in DadosCorretos and stops at the first problem, so the user gets one message
// at a time.
void OFAvulsa::VerificaDados() {
    DadosCorretos = comum::DatasValidas(*this);
    if (!DadosCorretos) return;
    const QString titulo = QStringLiteral("Preencher Campo ou Cancelar");
    // GravandoOrdem converts this same trimmed text with CDate, so it has to read as a date before
    // the save starts.
    if (!comum::CDate(dataEmissao_->Texto().trimmed()).isValid()) {
        DadosCorretos = false;
        Informa(QStringLiteral("Data de Emissão incorreta.\rCorrija a data de emissão."), titulo);
        if (dataEmissao_->isEnabled()) dataEmissao_->setFocus();
        return;
    }
    const int branco = PodeGravarProd();
    if (branco >= 0) {
        DadosCorretos = false;
        Informa(comum::TextoFaltaCompletar(), titulo);
        // PodeGravarProd's result is used as an index here, so this array must keep the order of
        // its codes: 0 to 2 are the combos, 3 the unit and 4 the quantity. A negative result means
        // nothing is missing.
        QWidget* const campos[] = {combo_[0], combo_[1], combo_[2], unidProd_, qdeProd_};
        if (campos[branco]->isEnabled()) campos[branco]->setFocus();
        return;
    }
    // A complete line still in edit would be lost by the save's cancel of the line.
    if (ItemAberto()) {
        DadosCorretos = false;
        Informa(QStringLiteral("Tem que teclar o botão Gravar Item\rou Cancelar, para prosseguir."),
                QStringLiteral("Teclar Gravar ou Cancelar?"));
        botaoProd_[0]->setFocus();
    }
}

// Modo 1 cancels the edit and Modo 0 saves it; with another value only the open item line is
// cancelled. The edit ends on cancel, on success and when the order no longer exists; the other
// failures return with it still open.
void OFAvulsa::GravandoOrdem(int Modo) {
    CancelandoItem();
    if (Modo == 1) {
        // Nothing was written, and a new order took no number.
        encerraEdicao();
        return;
    }
    if (Modo != 0) return;
    const bool novo = comum::programa().EstaInserindo;
    const QDate data = comum::CDate(dataEmissao_->Texto().trimmed());
    GravacaoAvulsa r;
    try {
        // An order number of 0 asks for a new order. An existing one goes by its NumOrdem, with
        // the lines as edited and as they were first read.
        r = GravandoOrdemAvulsa(banco(), novo ? 0 : NumOrdem, data, VetorProd, VetorGuardado);
    } catch (const produtos::ErroComposicao& e) {
        // Nothing written: the order stays in edit as typed.
        produtos::MostraErroComposicao(e);
        return;
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Gravando Ordem"), e.descricao(), e.numero());
        return;
    }
    if (r.resultado == GravacaoAvulsa::Produzida) {
        Informa(TextoProduzida, QStringLiteral("Não pode ser alterada"));
        return;
    }
    if (r.resultado == GravacaoAvulsa::NaoEncontrada) {
        Informa(QStringLiteral("Esta ordem de fabricação foi excluída em outro computador.\r"
                               "As alterações não foram gravadas."),
                QStringLiteral("Ordem excluída"));
        // The order vanished while it was being edited, so the total is counted again and the
        // position bounded before encerraEdicao shows a record.
        TotalRegistros = TotalDeRegistros();
        RegistroAtual = qBound(TotalRegistros > 0 ? 1 : 0, RegistroAtual, TotalRegistros);
        encerraEdicao();
        return;
    }
    ItensAlterados = ItensMudaram(VetorProd, VetorGuardado);
    // Kept because NumeroOrdem is overwritten below, and the closing notice compares the proposed
    // number with the one really taken.
    const QString proposto = NumeroOrdem;
    NumOrdem = r.NumOrdem;
    // An altered order keeps its present number when the save returns none; a new order takes
    // whatever was returned.
    if (!r.NumeroDocto.isEmpty() || novo) NumeroOrdem = r.NumeroDocto;
    const OrdemAvulsa gravada{NumOrdem, NumeroOrdem, data};
    // The list in memory is brought up to date without another read: a new order goes to the end,
    // an altered one is replaced where it stands.
    if (novo) {
        ordens_.append(gravada);
        TotalRegistros = static_cast<int>(ordens_.size());
    } else {
        for (OrdemAvulsa& o : ordens_)
            if (o.NumOrdem == NumOrdem) o = gravada;
    }
    mostraAvisos(r.avisos);
    encerraEdicao();
    if (novo && !proposto.isEmpty()) comum::AvisaNumeroTrocado(proposto, NumeroOrdem);
}

// Common end of a cancel, a successful save and an order found deleted. NumOrdem must already hold
// the order to show, since SetarOrdem is called with it.
void OFAvulsa::encerraEdicao() {
    menu_->MostraBarra(QStringLiteral("Barra1"), true);
    menu_->MostraBarra(QStringLiteral("Barra2"), false);
    MudandoModo(QStringLiteral("Visualizar"));
    Navegar(true);
    comum::programa().EstaInserindo = false;
    comum::programa().EstaAlterando = false;
    SetarOrdem(NumOrdem);
    editor_->DefineNovo(false);
    NumerandoRegistro();
}

// Opens an ordinary new order and fills it with the proposal. Nothing is stored until the user
// saves, and a cancel drops it like any other new order.
void OFAvulsa::EstoqueMinimo() {
    InserindoOrdem();
    dataEmissao_->DefineData(comum::Hoje());
    VetorProd = ItensAvulsos(1);
    VetorGuardado = ItensAvulsos(1);
    try {
        ItensAvulsos proposta = PropostaEstoqueMinimo(banco());
        // An empty proposal must not replace the vector, which would lose its placeholder at entry
        // 0. VetorGuardado stays without lines, as none of the proposed ones is stored yet.
        if (!proposta.isEmpty()) VetorProd = proposta;
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Renovando Estoque"), e.descricao(), e.numero());
    }
    // In the proposal's order (line, then product), not re-sorted.
    for (int i = 1; i < VetorProd.size(); ++i)
        adicionaLinha(VetorProd[i]);
    if (listaProd_->ListCount() > 0) MostrarProd(0);
}

} // namespace vendas
