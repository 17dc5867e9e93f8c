/*
 * Runs the entry of sale items: type, line, product, unit, quantity, price and tax, kept both as
 * rows of the list and as records in VetorProd. An EditorLinhas holds the new, alter and save
 * states and calls back through the actions set up in the constructor; verifica decides whether an
 * item may be saved and grava writes it to both places. The picks cascade, type filling the lines,
 * line filling the products and product bringing unit, price and tax. Changed amounts pass through
 * calculaValorItem and calculaTotal, and the total in turn drives the payment calculation in
 * RegistroVenda.
 */
#include "ItensVendaUi.h"
#include "RegistroVenda.h"
#include "RezoveBasUi.h"
#include "VendForm.h"
#include "core/BancoDados.h"
#include "core/CondicaoVenda.h"
#include "core/DocumentoVenda.h"
#include "core/Erros.h"
#include "core/ItensVenda.h"
#include "core/LinhasEditaveis.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include "ui/Abas.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoNumero.h"
#include "ui/ListaLinhas.h"
#include "ui/ProcuraNaLista.h"
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace vendas {

namespace {

// The editing flag belongs to the whole program, not to the item editor, whose own state is
// Aberto().
bool Editando() {
    return comum::programa().Editando();
}

// The kind of Combo(0): true inputs, false products; empty for any other text.
std::optional<bool> Insumo(const QString& tipo) {
    if (tipo == TipoInsumo) return true;
    if (tipo == TipoProduto) return false;
    return std::nullopt;
}

bool PodeTerFoco(const QWidget* w) {
    // isHidden() tells whether the widget itself was hidden, so a button on a tab page that is
    // merely not in front still passes.
    return w && w->isEnabled() && !w->isHidden();
}

void Informa(const QString& texto, const QString& titulo) {
    comum::MsgBox(texto, comum::vb::Information, titulo);
}

} // namespace

ItensVendaUi::ItensVendaUi(RegistroVenda& registro, VendForm& janela) : registro_(registro), janela_(janela) {
    VendForm& j = janela_;
    comum::EditorLinhas::Acoes a;
    a.habilita = [this](bool aberto) { habilitaCampos(aberto); };
    a.limpa = [this] { registro_.LimpaProd(); };
    a.mostra = [this](int linha) { registro_.MostrarProd(linha); };
    // A new item starts with the type and line of the last one saved. The type has to come first,
    // because its change handler empties and refills the line list.
    a.preparaNovo = [this] {
        janela_.NovoItem = true;
        if (!registro_.UltimoTipo.isEmpty()) janela_.Combo(0)->DefineTexto(registro_.UltimoTipo);
        if (!registro_.UltimaLinha.isEmpty()) janela_.Combo(1)->DefineTexto(registro_.UltimaLinha);
    };
    a.carrega = [this](int linha) {
        janela_.NovoItem = false;
        carrega(linha);
    };
    a.foco = [this] { janela_.Combo(0)->setFocus(); };
    a.verifica = [this] { return verifica(); };
    a.grava = [this](int indice, int linha) { return grava(indice, linha); };
    // Delivery icons belong to orders, so in quote mode a written row gets none.
    a.escreveu = [this](int linha) {
        if (janela_.ModoPedido) registro_.IconeEntrega(linha);
    };
    // The index handed out here is the key in VetorProd, which is not the row number in the list;
    // the actions that need both receive them separately.
    a.proximoIndice = [this] { return registro_.VetorProd.ProximoIndice(); };
    a.podeExcluir = [this](int linha) {
        // Quotes have no manufacturing or delivery orders to check, so their rows can be removed
        // freely.
        if (!janela_.ModoPedido) return true;
        // The row being removed names the product, whatever the fields show.
        const QString texto = janela_.ListaProd()->List(linha);
        return conferePedido(comum::CelulaDaLinha(texto, 0), comum::CelulaDaLinha(texto, 9), false);
    };
    a.remove = [this](int indice) { registro_.VetorProd.Remove(indice); };
    // editor_ is read when the action runs, not when it is built, since the pointer is assigned
    // only after the actions are handed over. NovoItem is brought in step before the totals are
    // computed.
    a.totaliza = [this] {
        janela_.NovoItem = editor_->Novo();
        Totalizando();
    };
    a.reordena = [this] { registro_.ReordenarListaProd(); };
    a.cancelou = [this] { janela_.Combo(2)->Limpa(); };
    a.esvaziou = [this] { janela_.Combo(0)->DefineTexto(QString()); };
    a.editando = [] { return Editando(); };
    editor_ = new comum::EditorLinhas(j.ListaProd(), j.BotaoProd(0), j.BotaoProd(1), j.BotaoProd(2),
                                      comum::LegendasItem(), std::move(a), this);
    // Keeps the sales window's own idea of the current row equal to the editor's choice.
    connect(editor_, &comum::EditorLinhas::linhaEscolhida, this, [this](int linha) { janela_.LinhaProd = linha; });
    ligaCampos();
}

ItensVendaUi::~ItensVendaUi() = default;

void ItensVendaUi::ligaCampos() {
    VendForm& j = janela_;
    for (int i = 0; i < 3; ++i) {
        comum::CaixaEntrada* c = j.Combo(i);
        connect(c, &comum::CaixaEntrada::ganhouFoco, this, [this] { vaiParaAba(2); });
        connect(c, &comum::CaixaEntrada::teclaPressionada, this, [](int& codigo) { EnterCampo(codigo); });
    }
    // These three form the cascade: each handler clears what depends on its field before filling
    // it again, so writing the fields in code must follow the order type, line, product.
    connect(j.Combo(0), &comum::CaixaEntrada::mudou, this, [this] { escolheTipo(); });
    connect(j.Combo(1), &comum::CaixaEntrada::mudou, this, [this] { escolheLinha(); });
    connect(j.Combo(2), &comum::CaixaEntrada::mudou, this, [this] { escolheProduto(); });
    connect(j.UnidProd(), &comum::CaixaEntrada::teclaPressionada, this, [](int& codigo) { EnterCampo(codigo); });

    // The quantity drives the item value in every state; the unit price only while editing.
    connect(j.QdeProd(), &comum::CampoNumero::mudou, this, [this] { calculaValorItem(); });
    // Enter goes from the quantity straight to the first item button, passing over the fields
    // between. Setting the code to 0 tells the field that the key is used up.
    connect(j.QdeProd(), &comum::CampoNumero::teclaPressionada, this, [this](int& codigo) {
        if (codigo != 13) return;
        codigo = 0;
        if (PodeTerFoco(janela_.BotaoProd(0))) janela_.BotaoProd(0)->setFocus();
    });
    connect(j.Custo(0), &comum::CampoNumero::mudou, this, [this] {
        if (Editando()) calculaValorItem();
    });
    // Custo(2) holds the sum of the items and Custo(3) the amount taken off, both inputs of
    // calculaTotal.
    for (int i : {2, 3})
        connect(j.Custo(i), &comum::CampoNumero::mudou, this, [this] { calculaTotal(); });
    // Custo(4) is the grand total. Its change recalculates the payments, but only while editing,
    // so loading a stored sale does not do so from here.
    connect(j.Custo(4), &comum::CampoNumero::mudou, this, [this] {
        if (Editando()) registro_.CalculoPagto();
    });
    for (int i = 0; i <= 5; ++i) {
        comum::CampoNumero* c = j.Custo(i);
        if (i == 1) {
            // The item value moves on with Enter in every state.
            connect(c, &comum::CampoNumero::teclaPressionada, this, [c](int& codigo) {
                if (codigo != 13) return;
                codigo = 0;
                // Enter is turned into a Tab press sent to the field itself. sendEvent delivers
                // before it returns, so the event can live on the stack.
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QApplication::sendEvent(c, &tab);
            });
        } else {
            connect(c, &comum::CampoNumero::teclaPressionada, this, [](int& codigo) { EnterCampo(codigo); });
        }
    }
    connect(j.Acrescimo(), &comum::CampoNumero::mudou, this, [this] { calculaTotal(); });
    connect(j.Frete(), &comum::CampoNumero::mudou, this, [this] { calculaTotal(); });
    connect(j.Frete(), &comum::CampoNumero::teclaPressionada, this, [this](int& codigo) {
        if (codigo != 13) return;
        codigo = 0;
        // The tab comes forward first, so that the button taking the focus is on the page in
        // front.
        vaiParaAba(3);
        if (PodeTerFoco(janela_.BotaoLista(0))) janela_.BotaoLista(0)->setFocus();
    });
    for (int i = 0; i < 3; ++i)
        j.BotaoProd(i)->installEventFilter(this);
}

bool ItensVendaUi::eventFilter(QObject* objeto, QEvent* evento) {
    // Only the item buttons are watched: focus brings their tab forward, Enter presses them while editing.
    if (evento->type() == QEvent::FocusIn) {
        vaiParaAba(2);
    } else if (evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            // EnterEspaco takes the code by reference; a 0 afterwards means that it used the key,
            // and only then is the event stopped here. Otherwise the button receives it as usual.
            int codigo = 13;
            EnterEspaco(codigo);
            if (codigo == 0) return true;
        }
    }
    return QObject::eventFilter(objeto, evento);
}

void ItensVendaUi::vaiParaAba(int aba) {
    // Called on each focus change, so it leaves the tabs alone when the wanted one is already in
    // front.
    if (janela_.Pasta()->Atual() != aba) janela_.Pasta()->DefineAtual(aba);
}

// ---- the editor's states

void ItensVendaUi::Clique(int indice) {
    editor_->Clique(indice);
}

bool ItensVendaUi::Aberto() const {
    return editor_->Aberta();
}

void ItensVendaUi::Habilita(bool aberto) {
    editor_->Habilita(aberto);
}

// A member of RegistroVenda that reaches this class through itens(): it lets the record open or
// close the entry fields by way of the editor, whose habilita action is habilitaCampos.
void RegistroVenda::HabilitaProd(bool habilita) {
    itens().Habilita(habilita);
}

void ItensVendaUi::habilitaCampos(bool aberto) {
    VendForm& j = janela_;
    for (QWidget* w : std::initializer_list<QWidget*>{j.Combo(0), j.Combo(1), j.Combo(2), j.UnidProd(),
                                                      j.ImpostoDireto(), j.QdeProd(), j.Custo(0)})
        w->setEnabled(aberto);
    // A style sheet, as the window gives these fields their resting face at load.
    const QString fundo =
        aberto ? QStringLiteral("background: palette(base);") : QStringLiteral("background: palette(button);");
    // Custo(1), the item value, takes the background of an open field although it is not enabled
    // above.
    for (QWidget* w : std::initializer_list<QWidget*>{j.Custo(0), j.ImpostoDireto()->editor(), j.Custo(1), j.QdeProd()})
        w->setStyleSheet(fundo);
    // Closing the fields needs no list of units, so the database is read on opening alone.
    if (!aberto) return;
    // The units as they stand now: another PC may have added one.
    comum::CaixaEntrada* unidade = j.UnidProd();
    try {
        // Read before the list is emptied, so a database error leaves the previous units in place.
        const QStringList nomes = NomesDeUnidades(j.banco());
        unidade->Limpa();
        unidade->Preenche(nomes);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("HabilitaProd"), e.descricao(), e.numero());
    }
}

// Despite its name it returns the position of the first blank field, and a negative number when
// the item is complete. With only the quantity missing it gives 4. The order must match the campos
// array in verifica, which turns the position into the field to focus.
int ItensVendaUi::PodeGravarProd() const {
    const VendForm& j = janela_;
    // An empty number field is passed on as an empty string, so it counts as blank whatever its
    // Texto() would return.
    const auto numero = [](const comum::CampoNumero* c) { return c->EstaVazio() ? QString() : c->Texto(); };
    return PrimeiroEmBranco({j.Combo(0)->Texto(), j.Combo(1)->Texto(), j.Combo(2)->Texto(), j.UnidProd()->Texto(),
                             numero(j.QdeProd()), numero(j.Custo(0))});
}

// Splits a list row into registro_.ItemExtraido. The cell numbers are those grava writes, so both
// must change together; cell 6 is not read.
void ItensVendaUi::ExtraiProd(int linha) {
    const QString texto = janela_.ListaProd()->List(linha);
    const auto celula = [&texto](int c) { return comum::CelulaDaLinha(texto, c); };
    RegProd& it = registro_.ItemExtraido;
    it.TipoItem = celula(8);
    it.NomeLinha = celula(9);
    it.NomeProduto = celula(0);
    it.NomeUnidade = celula(1);
    // The quantity is kept as text as well, so that altering an item shows it as it was entered.
    // Cells that do not read as numbers become 0 here and for the tax and the delivered count.
    it.QdeTexto = celula(2);
    it.QdeComprada = LeNumeroCelula(celula(2)).value_or(0);
    // Money cells read exactly ("1.234,50" as the editor writes them, "1234,5" as the display does).
    it.PrecoUnit = comum::MoedaBR(celula(3).trimmed());
    it.Imposto = LeNumeroCelula(celula(4)).value_or(0);
    it.ValorItem = comum::MoedaBR(celula(5).trimmed());
    it.Entregue = celula(7).trimmed().toInt();
}

int ItensVendaUi::EncontraProduto(const QString& tipo, const QString& linha, const QString& produto) {
    comum::ListaLinhas* lista = janela_.ListaProd();
    // The qualifier is needed: inside the class the plain name finds this member, which hides the
    // free function of the same name.
    const int f = vendas::EncontraProduto(editor_->Linhas(), lista->ListIndex(), tipo, linha, produto);
    if (f < 0) return -1;
    // A match also has a visible effect: the list leaves its read-only state and the existing row
    // becomes the selected one. Without a match the list is untouched.
    lista->DefineSomenteLeitura(false);
    lista->DefineListIndex(f);
    return f;
}

// ---- "Gravar Item"

comum::EditorLinhas::Verificacao ItensVendaUi::verifica() {
    VendForm& j = janela_;
    const QString tipo = j.Combo(0)->Texto();
    const QString linha = j.Combo(1)->Texto();
    const QString produto = j.Combo(2)->Texto();
    // Duplicates are checked before blanks. EncontraProduto has by then selected the existing row,
    // and Cancela gives up the entry so that the user can alter that row instead.
    if (EncontraProduto(tipo, linha, produto) >= 0) {
        Informa(QStringLiteral("Este item já se encontra cadastrado.\r\nRecomenda alterar o item existente. "),
                QStringLiteral("Item já existente"));
        return comum::EditorLinhas::Cancela;
    }
    const int branco = PodeGravarProd();
    if (branco >= 0) {
        // The tab is brought forward and the field focused before the message, so the cursor
        // already waits in the blank field when the message closes.
        vaiParaAba(2);
        QWidget* const campos[] = {j.Combo(0), j.Combo(1), j.Combo(2), j.UnidProd(), j.QdeProd(), j.Custo(0)};
        campos[branco]->setFocus();
        Informa(comum::TextoFaltaCompletar(), QStringLiteral("Gravar ou Cancelar"));
        return comum::EditorLinhas::FicaAberta;
    }
    // Runs last because it looks the product up by name and therefore needs product and line
    // filled in. A refusal keeps the entry open with its values.
    if (j.ModoPedido && !conferePedido(produto, linha, true)) return comum::EditorLinhas::FicaAberta;
    return comum::EditorLinhas::Grava;
}

// The order checks of a saved quantity (maior) or of a removal; false when refused. A product
// not in the catalogue has no orders to check.
bool ItensVendaUi::conferePedido(const QString& produto, const QString& linha, bool maior) {
    comum::BancoDados& b = janela_.banco();
    const qint64 codigo = janela_.CodigoAtual;
    // The quantity comes from the entry field in both uses; on a removal that field need not
    // belong to the row being removed.
    const double quantidade = janela_.QdeProd()->Valor();
    try {
        const std::optional<ProdutoDoItem> p = ProdutoPorNomes(b, produto, linha);
        if (!p) return true;
        // A result of 1 is the refusal. Manufacturing orders are checked before delivery orders,
        // and the first refusal ends the check, so the user sees a single message.
        if (ConferindoFabricacao(b, codigo, p->CodigoProduto, quantidade, maior) == 1) {
            if (maior)
                Informa(QStringLiteral("Existe(m) Ord. de Fabricação tendo este produto na relação\r"
                                       "com quantidade superior a esta que foi alterada.\r"
                                       "Para corrigir, primeiro exclua esta(s) Ord. de Fabricação, em seguida\r"
                                       "altere a quantidade que deseja."),
                        QStringLiteral("Existência de Ordem de Fabr. à maior"));
            else
                Informa(QStringLiteral("Existe(m) Ord. de Fabricação tendo este produto.\r"
                                       "Para excluir aqui, primeiro tem que excluir a(s)\r"
                                       "Ord. de Fabricação correspondente(s) ao produto."),
                        QStringLiteral("Produto existente em Ord. de Fabricação"));
            return false;
        }
        if (ConferindoEntrega(b, codigo, p->CodigoProduto, quantidade, maior) == 1) {
            if (maior)
                Informa(QStringLiteral("Existe(m) Ord. de Entrega com este produto na relação\r"
                                       "com quantidade superior a esta que foi alterada.\r"
                                       "Para corrigir, primeiro exclua esta(s) Ord. de Entrega,\r"
                                       "em seguida altere a quantidade que deseja."),
                        QStringLiteral("Existência de Ordem de Entrega à maior"));
            else
                Informa(QStringLiteral("Existe(m) Ord. de Entrega contendo este produto.\r"
                                       "Para excluir aqui, primeiro tem que excluir a(s)\r"
                                       "Ord. de Entrega correspondente(s) ao produto."),
                        QStringLiteral("Produto existente em Ord. de Entrega"));
            return false;
        }
    } catch (const comum::ErroBanco& e) {
        // Unchecked is not accepted: the item stays as it was and the user may try again.
        comum::MostraErro(QStringLiteral("BotaoProd"), e.descricao(), e.numero());
        return false;
    }
    return true;
}

QString ItensVendaUi::grava(int indice, int linha) {
    VendForm& j = janela_;
    // No entry field holds the delivered quantity, so an altered item carries it over from its old
    // row. A negative linha means a new item, which starts with 0.
    const int entregue = linha >= 0 ? comum::CelulaDaLinha(j.ListaProd()->List(linha), 7).trimmed().toInt() : 0;
    // Remembered for preparaNovo, which offers them again for the next item.
    registro_.UltimoTipo = j.Combo(0)->Texto();
    registro_.UltimaLinha = j.Combo(1)->Texto();
    RegProd p;
    p.TipoItem = j.Combo(0)->Texto();
    p.NomeLinha = j.Combo(1)->Texto();
    p.NomeProduto = j.Combo(2)->Texto();
    p.NomeUnidade = j.UnidProd()->Texto();
    p.QdeTexto = j.QdeProd()->Texto();
    p.QdeComprada = comum::NumeroBR(p.QdeTexto.trimmed());
    p.PrecoUnit = j.Custo(0)->ValorMoeda();
    const QString imposto = j.ImpostoDireto()->Texto();
    p.Imposto = comum::NumeroBR(imposto.trimmed());
    p.ValorItem = j.Custo(1)->ValorMoeda();
    p.Entregue = entregue;
    p.Sequencia = indice;
    // The record goes into VetorProd, from which the totals are summed, and the returned text
    // becomes the list row. Both carry the same index, which ties the row to its record.
    registro_.VetorProd.Define(indice, p);
    const QString formato = QStringLiteral("##,##0.00");
    // The cell order is the contract with ExtraiProd and VendaDoFormulario. Money is formatted, so
    // 1234.5 becomes "1.234,50", while quantity and tax keep the text of their fields.
    return comum::MontaLinha({p.NomeProduto, p.NomeUnidade, p.QdeTexto, comum::Format(p.PrecoUnit, formato), imposto,
                              comum::Format(p.ValorItem, formato), QString(), QString::number(entregue), p.TipoItem,
                              p.NomeLinha},
                             indice);
}

// "Alterar Item": the row into the entry fields. The line and product are set through their picks,
// which bring the catalogue's values; the row's own values are written over them.
void ItensVendaUi::carrega(int linha) {
    VendForm& j = janela_;
    ExtraiProd(linha);
    // A copy, so that nothing the change handlers do to the record can alter values still to be
    // written.
    const RegProd it = registro_.ItemExtraido;
    // Blanked first, so the names written below are real changes even when the fields already
    // showed them. The type is not written here: Combo(0) must already hold it, since escolheLinha
    // looks the line up with it.
    j.Combo(1)->DefineTexto(QString());
    j.Combo(2)->DefineTexto(QString());
    j.Combo(2)->Limpa();
    j.Combo(1)->DefineTexto(it.NomeLinha);
    j.Combo(2)->DefineTexto(it.NomeProduto);
    j.UnidProd()->DefineTexto(it.NomeUnidade);
    j.QdeProd()->DefineTexto(it.QdeTexto);
    j.Custo(0)->DefineValor(it.PrecoUnit);
    j.ImpostoDireto()->DefineTexto(comum::TextoBR(it.Imposto));
    // Written last, because the quantity and price set above may recalculate this field; the value
    // stored in the row must be the one that stays.
    j.Custo(1)->DefineValor(it.ValorItem);
}

// ---- totals

void ItensVendaUi::Totalizando() {
    VendForm& j = janela_;
    const comum::Moeda soma = registro_.VetorProd.Soma();
    // Writing Custo(2) and Acrescimo fires their change handlers, which call calculaTotal. The
    // flag makes it return at once, so no total is computed from one new and one old field.
    totalizando_ = true;
    j.Custo(2)->DefineValor(soma);
    // With a factor of 0 the surcharge is left as it is; otherwise it is derived again from the
    // new sum and replaces what the field held.
    if (registro_.FatorK != 0) j.Acrescimo()->DefineValor(AcrescimoDe(registro_.FatorK, soma));
    totalizando_ = false;
    // Both fields written, the total (and with it the instalments) follows once.
    calculaTotal();
}

void ItensVendaUi::calculaTotal() {
    // Outside editing the total stays as it was loaded and is not derived again.
    if (totalizando_ || !Editando()) return;
    VendForm& j = janela_;
    // For example, items of 1000, a surcharge of 50, freight of 30 and 80 in Custo(3) give 1000 +
    // 50 + 30 - 80 = 1000.
    const comum::Moeda total =
        j.Custo(2)->ValorMoeda() + j.Acrescimo()->ValorMoeda() + j.Frete()->ValorMoeda() - j.Custo(3)->ValorMoeda();
    comum::CampoNumero* campo = j.Custo(4);
    // Writing this field recalculates the payments, so an unchanged total is not written again. An
    // empty field is filled even when the total is zero.
    if (campo->EstaVazio() || campo->ValorMoeda() != total) campo->DefineValor(total);
}

void ItensVendaUi::calculaValorItem() {
    VendForm& j = janela_;
    comum::CampoNumero* valor = j.Custo(1);
    // Without both a quantity and a price the item value is set to zero, not left at its former
    // amount.
    if (j.QdeProd()->EstaVazio() || j.Custo(0)->EstaVazio()) {
        valor->DefineValor(comum::Moeda());
        return;
    }
    valor->DefineValor(ValorDoItem(j.QdeProd()->Valor(), j.Custo(0)->ValorMoeda(), j.ImpostoDireto()->Valor()));
}

// ---- the catalogue picks

void ItensVendaUi::escolheTipo() {
    VendForm& j = janela_;
    // The old item is cleared before the type is examined, so a text that is neither type leaves
    // empty line and product lists instead of those of the previous type.
    registro_.LimpaProd();
    j.Combo(1)->Limpa();
    j.Combo(2)->Limpa();
    const std::optional<bool> insumo = Insumo(j.Combo(0)->Texto());
    if (!insumo) return;
    try {
        PreenchendoLinhas(j, *insumo);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("PreenchendoLinhas"), e.descricao(), e.numero());
    }
}

void ItensVendaUi::escolheLinha() {
    VendForm& j = janela_;
    // Whatever came from the previous line goes first. If the new line is not found, the product
    // fields stay blank.
    j.Combo(2)->DefineTexto(QString());
    j.UnidProd()->DefineTexto(QString());
    j.QdeProd()->Limpa();
    j.Custo(0)->Limpa();
    j.ImpostoDireto()->DefineTexto(QString());
    j.Custo(1)->Limpa();
    j.Combo(2)->Limpa();
    const std::optional<bool> insumo = Insumo(j.Combo(0)->Texto());
    if (!insumo) return;
    try {
        const std::optional<qint64> codigo = LinhaDoItem(j.banco(), j.Combo(1)->Texto(), *insumo);
        if (!codigo) return;
        // Kept for escolheProduto, which looks products up within this line. It changes only when
        // a line is found; otherwise the emptied product list leaves nothing to pick.
        codigoLinha_ = *codigo;
        PreenchendoProdutos(j, codigoLinha_);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("PreenchendoProdutos"), e.descricao(), e.numero());
    }
}

void ItensVendaUi::escolheProduto() {
    VendForm& j = janela_;
    comum::CaixaEntrada* produto = j.Combo(2);
    const int posicao = comum::ProcuraNaLista(*produto, produto->Texto());
    // Positions count from 1, so anything lower means the text is not in the list. A name still
    // being typed thus leaves unit, price and tax alone.
    if (posicao < 1) return;
    produto->DefineSelecionado(posicao);
    std::optional<ProdutoEscolhido> p;
    try {
        // A database error returns before a field is touched, whereas a product that is not found
        // goes on and gives a blank unit, a zero price and zero tax.
        p = ProdutoDaLinha(j.banco(), produto->Texto(), codigoLinha_);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Combo_Click"), e.descricao(), e.numero());
        return;
    }
    j.UnidProd()->DefineTexto(p ? p->NomeUnidade : QString());
    j.Custo(0)->DefineValor(p ? p->Preco : comum::Moeda());
    j.ImpostoDireto()->DefineTexto(comum::TextoBR(p ? p->Imposto : 0.0));
    // Needed although the price change may already have calculated the value: at that point the
    // tax field still held the previous product's tax.
    calculaValorItem();
}

} // namespace vendas
