// Checking and saving the document on screen, or abandoning it.
#include "CondicaoVendaUi.h"
#include "ItensVendaUi.h"
#include "NovoCli.h"
#include "PagtosVendaUi.h"
#include "RegistroVenda.h"
#include "RezoveBasUi.h"
#include "VendForm.h"
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "core/GravandoVenda.h"
#include "core/ImpressaoDocumento.h"
#include "core/LinhasEditaveis.h"
#include "core/Numeracao.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include "products/core/ArvoreComposicao.h"
#include "ui/Abas.h"
#include "ui/BarraComandos.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoMascara.h"
#include "ui/CampoNumero.h"
#include "ui/ListaLinhas.h"
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace vendas {

namespace {

// Page indexes of Pasta(), given to Recusa so that the page holding the refused field is in front
// before the message; the callers that pass -1 have already switched the page themselves.
constexpr int AbaCliente = 0;
constexpr int AbaProdutos = 2;
constexpr int AbaDatas = 3;

// Spaces alone count as blank, so a field holding only spaces is refused like an empty one.
bool EmBranco(const QString& texto) {
    return texto.trimmed().isEmpty();
}

// A refusal: the tab of the field, the message, then the focus.
void Recusa(VendForm& j, int aba, const QString& texto, const QString& titulo, QWidget* foco) {
    if (aba >= 0) j.Pasta()->DefineAtual(aba);
    comum::MsgBox(texto, comum::vb::OKOnly | comum::vb::Information, titulo);
    // Set after the box closes, because a modal box holds the keyboard while open. A null foco is
    // for refusals that have no single field to lead to.
    if (foco) foco->setFocus();
}

const QString TituloFaltaCompletar = QStringLiteral("Preencher Campo ou Cancelar");

QString EmBrancoTexto(const QString& campo) {
    return campo + QStringLiteral(" em branco.\rÉ necessário preenchê-lo.\r");
}

// The document on screen as the save writes it.
DocumentoEditado DocumentoNaTela(const RegistroVenda& r, const VendForm& j) {
    // What the boxes do not hold comes from the record: the numbers, the fingerprint, the factor
    // and the lines. Gravando empties the entry boxes before calling this, so nothing here may
    // read them.
    DocumentoEditado d;
    d.Novo = comum::programa().EstaInserindo;
    d.Pedido = j.ModoPedido;
    d.Codigo = j.CodigoAtual;
    d.ImpressaoMostrada = r.ImpressaoMostrada;
    d.NumeroDocumento = r.NumeroAtual;
    d.NumeroDocOrigem = r.NumeroOrigem;
    // VerificaDados refuses a document date that is not a date, so it has to run before this
    // conversion.
    d.DataDocumento = comum::CDate(j.TextoC(0)->Texto());
    d.NomeCliente = j.ComboCli()->Texto();
    d.Historico = j.Descricao()->toPlainText();
    d.Endereco = j.TextoC(4)->Texto();
    d.Bairro = j.TextoC(5)->Texto();
    // With no option ticked LocalEntrega stays unassigned, the counterpart of MarcaEntrega, which
    // ticks none for a Null column.
    for (int i = 0; i < 3; ++i) {
        if (j.OpcaoEntrega(i)->isChecked()) {
            d.LocalEntrega = i;
            break;
        }
    }
    d.NomeCidade = j.ComboCidade()->Texto();
    d.Estado = j.ComboEst()->Texto();
    // The range is not checked here: GravandoVenda answers PrazoInvalido and Gravando leads the
    // user back to this box.
    d.TempoEntrega = comum::Val(j.TextoC(8)->Texto());
    d.DataValidade = comum::CDate(j.DataValidade()->Texto());
    d.Encarregado = j.TextoC(9)->Texto();
    d.FoneContato = j.TextoData()->Texto();
    d.ValorTotal = j.Custo(2)->ValorMoeda();
    d.Acrescimo = j.Acrescimo()->ValorMoeda();
    d.Desconto = j.Custo(3)->ValorMoeda();
    d.Frete = j.Frete()->ValorMoeda();
    // A blank rate is left unassigned instead of being sent as a typed 0.
    if (!EmBranco(j.TaxaDoJuro()->Texto())) d.TaxaJuro = j.TaxaDoJuro()->Valor();
    const CondicaoPagamento c = r.condicao().Condicao();
    d.Entrada = c.Entrada;
    d.Parcela = c.Dias;
    d.TaxaParcela = c.Percentuais;
    d.Fator = r.FatorK;
    d.NomeVendedor = j.ComboVendedor()->Texto();
    d.Perdido = j.OrcPerdido()->isChecked();
    // The current lines travel with the copies kept from the display; for a new document Inserindo
    // has emptied those copies.
    d.Pagtos = r.VetorPagto;
    d.PagtosAnterior = r.VetorPagtoAnterior;
    d.Prods = r.VetorProd;
    d.ProdsAnterior = r.VetorProdAnterior;
    return d;
}

// Back to browsing on the document of CodigoAtual, shown as stored. The flags go first: the
// fields lose the focus as they are locked, and their leave checks (a seller not registered
// opens the quick entry) belong to editing only.
void Encerrando(VendForm& j) {
    comum::programa().EstaInserindo = false;
    comum::programa().EstaAlterando = false;
    j.Menu()->MostraBarra(QStringLiteral("Barra1"), true);
    j.Menu()->MostraBarra(QStringLiteral("Barra2"), false);
    j.HabilitaModo(QStringLiteral("Visualizar"));
    j.Navegar(true);
    // "Inserindo novo registro" / "Alterando Registro" no longer hold.
    MostraStatusForm(&j, QString());
    // ClienteAtual and CodigoAtual choose the document to land on, so a caller that changes either
    // must do it before calling Encerrando.
    j.OrdenarRezove(j.ClienteAtual, j.CodigoAtual);
    j.NovoItem = false;
    j.NovoLancamento = false;
    j.NumerandoRegistro();
}

} // namespace

// Stops at the first gap: client page, document total, open item, open payment line, seller and,
// for a quote, validity date. After a refusal the page concerned stays in front; only a full pass
// restores the page the user was on. Whether client and seller are registered, the delivery term's
// range and the sum of the payments are left to GravandoVenda, whose answers Gravando handles.
bool RegistroVenda::VerificaDados() {
    VendForm& j = janela_;
    // A value still in its field is complete now: the save's own check of the lines tells the user
    // what the held-back notice would have.
    pagtos().EsqueceAvisoPendente();
    const int abaAnterior = j.Pasta()->Atual();
    DadosCorretos = true;
    // Tested before the move to the client page, so a failure here does not make this method
    // change pages.
    if (!comum::DatasValidas(j)) {
        DadosCorretos = false;
        return false;
    }
    j.Pasta()->DefineAtual(AbaCliente);
    // Every refusal leaves DadosCorretos false before its message.
    const auto recusa = [this, &j](int aba, const QString& texto, const QString& titulo, QWidget* foco) {
        DadosCorretos = false;
        Recusa(j, aba, texto, titulo, foco);
        // The constant false lets each check refuse and leave in one return statement.
        return false;
    };
    if (!comum::IsDate(j.TextoC(0)->Texto())) {
        return recusa(AbaCliente, QStringLiteral("Data do documento não válida.\r"), QStringLiteral("Data inválida"),
                      j.TextoC(0));
    }
    if (EmBranco(j.ComboCli()->Texto())) {
        return recusa(AbaCliente, EmBrancoTexto(QStringLiteral("Nome do Cliente")),
                      QStringLiteral("Sem nome do cliente"), j.ComboCli());
    }
    if (EmBranco(j.TextoC(4)->Texto())) {
        return recusa(AbaCliente, EmBrancoTexto(QStringLiteral("Endereço da obra")),
                      QStringLiteral("Sem endereço da obra"), j.TextoC(4));
    }
    if (EmBranco(j.ComboCidade()->Texto())) {
        return recusa(AbaCliente, EmBrancoTexto(QStringLiteral("Cidade da obra")), QStringLiteral("Sem cidade da obra"),
                      j.ComboCidade());
    }
    if (EmBranco(j.ComboEst()->Texto())) {
        return recusa(AbaCliente, EmBrancoTexto(QStringLiteral("Estado em que fica a obra")),
                      QStringLiteral("Sem estado da obra"), j.ComboEst());
    }
    // Custo(4) is the document total, which the display derives as Custo(2) + Acrescimo + Frete -
    // Custo(3): 1000 + 50 + 30 - 80 gives 1000. The focus therefore goes to the items page's first
    // button, not to the total.
    if (!j.Custo(4)->EhNumero()) {
        return recusa(AbaProdutos, QStringLiteral("O valor do documento está incorreto.\r"),
                      QStringLiteral("Valor incorreto"), j.BotaoProd(0));
    }
    // An open item blocks the save even when complete, since its values are not yet in VetorProd.
    // A negative code means no gap, and the user is told to save or cancel the item.
    if (itens().Aberto()) {
        j.Pasta()->DefineAtual(AbaProdutos);
        const int codigo = itens().PodeGravarProd();
        if (codigo < 0)
            return recusa(-1, QStringLiteral("Tem que teclar o botão Gravar Item\rou Cancelar, para prosseguir."),
                          QStringLiteral("Teclar Gravar ou Cancelar?"), nullptr);
        // The order must follow the codes of PodeGravarProd: code 4 leads to QdeProd. A code above
        // 5 has no box here and moves no focus.
        QWidget* campos[] = {j.Combo(0), j.Combo(1), j.Combo(2), j.UnidProd(), j.QdeProd(), j.Custo(0)};
        return recusa(-1, comum::TextoFaltaCompletar(), TituloFaltaCompletar, codigo <= 5 ? campos[codigo] : nullptr);
    }
    if (pagtos().Aberto()) {
        j.Pasta()->DefineAtual(AbaDatas);
        const int codigo = PodeGravarLancto();
        // Only a missing due date (0) or value (2) leads to a box. The other codes, -1 for a
        // complete line included, ask the user to close the line with its own buttons.
        if (codigo == 0 || codigo == 2)
            return recusa(-1, comum::TextoFaltaCompletar(), TituloFaltaCompletar,
                          codigo == 0 ? static_cast<QWidget*>(j.TextoV(0)) : j.VrPagto());
        return recusa(-1, QStringLiteral("Teclar Gravar ou Cancelar\rneste formulário!"),
                      QStringLiteral("Gravar ou Cancelar?"), nullptr);
    }
    if (EmBranco(j.ComboVendedor()->Texto())) {
        return recusa(AbaDatas, EmBrancoTexto(QStringLiteral("Nome do Vendedor")),
                      QStringLiteral("Sem nome do Vendedor"), j.ComboVendedor());
    }
    if (!j.ModoPedido && !comum::IsDate(j.DataValidade()->Texto())) {
        return recusa(AbaDatas, QStringLiteral("Data de validade não válida.\r"), QStringLiteral("Data inválida"),
                      j.DataValidade());
    }
    j.Pasta()->DefineAtual(abaAnterior);
    return true;
}

// The order of the tests decides which gap is reported. With a due date, a cheque number, no bank
// and a valid value the result is 4; if the value is invalid too, the result is 2.
int RegistroVenda::PodeGravarLancto() const {
    const VendForm& j = janela_;
    if (!comum::IsDate(j.TextoV(0)->Texto())) return 0;
    const bool semCheque = EmBranco(j.TextoV(3)->Texto());
    const bool semBanco = EmBranco(j.ComboBanco()->Texto());
    // A payment date alone is enough: with cheque and bank both blank, the two pairing tests below
    // pass as well and a valid value gives -1.
    if (semCheque && semBanco && EmBranco(j.TextoV(1)->Texto())) return 1;
    if (!j.VrPagto()->EhNumero()) return 2;
    if (!semBanco && semCheque) return 3;
    if (!semCheque && semBanco) return 4;
    return -1;
}

void RegistroVenda::VerificaSequelas() {
    VendForm& j = janela_;
    // An open line is never saved half-done: the check refuses the save while one is open, so
    // only the cancel road finds one here.
    if (pagtos().Aberto()) pagtos().Clique(1);
    if (itens().Aberto()) itens().Clique(1);
    LimpaPagto();
    // Of the Custo boxes only the item entry ones, 0 and 1, are emptied. Custo(2) and Custo(3)
    // must survive, because Gravando reads the document's amounts from them right afterwards.
    j.Custo(0)->Limpa();
    j.Custo(1)->Limpa();
    j.ImpostoDireto()->DefineTexto(QString());
}

// A save snapshots the screen, hands it to GravandoVenda and acts on the situation returned.
// Refusals the user can correct return without Encerrando, so editing goes on with the typed text;
// a document deleted or changed elsewhere ends the editing.
void RegistroVenda::Gravando(int acao) {
    VendForm& j = janela_;
    if (acao == 1) VerificaSequelas();
    if (acao != 0) {
        // Nothing was written for the document, and a new one took no number.
        Encerrando(j);
        return;
    }

    VerificaSequelas();
    // This copy outlives the screen: the client name, the city and the proposed number are taken
    // from it below, after the save and partly after Encerrando.
    const DocumentoEditado doc = DocumentoNaTela(*this, j);
    ResultadoGravacao r;
    try {
        r = GravandoVenda(j.banco(), doc);
    } catch (const comum::ErroBanco& e) {
        // The transaction is undone: the document stays in editing, as typed.
        comum::MostraErro(QStringLiteral("Gravando"), e.descricao(), e.numero());
        return;
    } catch (const produtos::ErroComposicao& e) {
        // As with a database error, returning before Encerrando keeps the document in editing for
        // another try.
        produtos::MostraErroComposicao(e);
        return;
    }

    switch (r.situacao) {
    case SituacaoGravacao::PrazoInvalido:
        Recusa(j, AbaCliente, QStringLiteral("O prazo de entrega deve ser de 0 a 32767 dias."),
               QStringLiteral("Prazo de entrega"), j.TextoC(8));
        return;
    case SituacaoGravacao::ClienteNaoCadastrado:
        Recusa(j, AbaCliente, QStringLiteral("O cliente digitado não está cadastrado."),
               QStringLiteral("Cliente não cadastrado"), j.ComboCli());
        return;
    case SituacaoGravacao::VendedorNaoCadastrado:
        Recusa(j, AbaDatas, QStringLiteral("O vendedor digitado não está cadastrado."),
               QStringLiteral("Vendedor não cadastrado"), j.ComboVendedor());
        return;
    case SituacaoGravacao::DocumentoExcluido:
        comum::AvisaDocumentoExcluido();
        // The list and its counter again, without the document: the position stays in range.
        try {
            // A failed count keeps the old total, and the editing still closes.
            j.TotalRegistros = j.TotalDeRegistros();
        } catch (const comum::ErroBanco&) {
        }
        Encerrando(j);
        return;
    case SituacaoGravacao::PagtosNaoSomam:
        // DiferencaPagtos is measured from the shown total down to the payments: a total of 1000
        // and a difference of 50 give 950 as the first amount in the text.
        Recusa(j, AbaDatas,
               TextoPagtosNaoSomam(ValorMostrado(doc.TotalDocumento()) - r.DiferencaPagtos, doc.TotalDocumento()),
               QStringLiteral("Parcelas não conferem"), j.BotaoLista(0));
        return;
    case SituacaoGravacao::DocumentoAlterado: {
        comum::AvisaDocumentoAlterado();
        // The document as stored now, under the customer it has now.
        try {
            // Read before Encerrando, which passes ClienteAtual on to the list ordering. If the
            // read fails or finds nothing, the former name is kept.
            const DocumentoLido lido = LeDocumento(j.banco(), j.CodigoAtual);
            if (lido.encontrado) j.ClienteAtual = lido.cabecalho.NomeCliente;
        } catch (const comum::ErroBanco&) {
        }
        Encerrando(j);
        return;
    }
    // The only situation that goes on below the switch; the others have returned.
    case SituacaoGravacao::Gravado:
        break;
    }

    // A new document had code 0 until now, so the stored code must be in place before Encerrando
    // positions the list.
    j.CodigoAtual = r.Codigo;
    j.ClienteAtual = doc.NomeCliente;
    NumeroAtual = r.NumeroDocumento;
    NumeroOrigem = r.NumeroDocOrigem;
    NomeCidadeAtual = doc.NomeCidade.trimmed();
    // The quick client entry may not exist; its two city lists are then null and skipped below.
    NovoCli* novoCli = j.findChild<NovoCli*>(QString(), Qt::FindDirectChildrenOnly);
    for (const QString& cidade : r.cidadesNovas) {
        // A city is added only where Procura does not find it, so no list gets it twice.
        for (comum::CaixaEntrada* lista :
             {j.ComboCidade(), novoCli ? novoCli->ComboCidC() : nullptr, novoCli ? novoCli->ComboCidR() : nullptr})
            if (lista && lista->Procura(cidade) < 1) lista->Adiciona(cidade);
    }
    try {
        // Counted again because a new document adds one. The save is already done, so a failure
        // here only leaves the old total.
        j.TotalRegistros = j.TotalDeRegistros();
    } catch (const comum::ErroBanco&) {
    }
    Encerrando(j);

    // Shown after Encerrando, with the window already back in browsing.
    MostraAvisosReserva(r.avisos);
    // NumeroAtual already holds the stored number, so the proposed one comes from the snapshot.
    if (r.NumeroTrocado) comum::AvisaNumeroTrocado(doc.NumeroDocumento, r.NumeroDocumento);
}

bool RegistroVenda::FoiQuitado() const {
    const comum::ListaLinhas* l = janela_.Lista();
    QList<LinhaPaga> linhas;
    // Judged from the grid rows, not from VetorPagto: column 1 is the payment date and column 5
    // the value, where a text that is not a number counts as 0. Quitado weighs them against the
    // document total.
    for (int i = 0; i < l->ListCount(); ++i)
        linhas << LinhaPaga{l->ColList(1, i).trimmed(),
                            comum::Moeda::deDouble(LeNumeroCelula(l->ColList(5, i)).value_or(0))};
    return Quitado(linhas, janela_.Custo(4)->ValorMoeda());
}

// A single line with nothing delivered makes the answer false; a line delivered in part does not.
bool RegistroVenda::FoiEntregue() const {
    const comum::ListaLinhas* l = janela_.ListaProd();
    // Without this test an order with no items would pass the loop and count as delivered.
    if (l->ListCount() == 0) return false;
    for (int i = 0; i < l->ListCount(); ++i)
        if (comum::Val(l->ColList(7, i)) == NadaEntregue) return false;
    return true;
}

} // namespace vendas
