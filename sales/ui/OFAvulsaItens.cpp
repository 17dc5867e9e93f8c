// The item entry of a stand-alone order: the three item buttons on the common line editor, the
// kind, line and product picks on the current catalogue, and the six-column item list.
#include "OFAvulsa.h"
#include "RezoveBasUi.h"
#include "VendForm.h"
#include "core/BancoDados.h"
#include "core/DocumentoVenda.h"
#include "core/Erros.h"
#include "core/ItensVenda.h"
#include "core/LinhasEditaveis.h"
#include "core/Programa.h"
#include "core/RezoveBas.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoNumero.h"
#include "ui/EditorLinhas.h"
#include "ui/ListaLinhas.h"
#include "ui/ProcuraNaLista.h"
#include <QPushButton>
#include <optional>

namespace vendas {

namespace {

// The kind of Combo(0): true inputs, false products; empty for any other text.
std::optional<bool> Insumo(const QString& tipo) {
    // The match is exact. A blank or unknown text gives no value rather than false, so callers do
    // not take it for a product.
    if (tipo == TipoInsumo) return true;
    if (tipo == TipoProduto) return false;
    return std::nullopt;
}

} // namespace

// The common line editor drives the item buttons, and these actions tell it how this window opens,
// checks, stores and removes a line. It takes the list and buttons built by montaPasta, which must
// have run before.
void OFAvulsa::montaEditor() {
    comum::EditorLinhas::Acoes a;
    a.habilita = [this](bool aberto) {
        for (QWidget* w :
             std::initializer_list<QWidget*>{dataEmissao_, combo_[0], combo_[1], combo_[2], unidProd_, qdeProd_})
            w->setEnabled(aberto);
        qdeProd_->setStyleSheet(aberto ? QStringLiteral("background: palette(base);")
                                       : QStringLiteral("background: palette(button);"));
    };
    a.limpa = [this] { LimpaProd(); };
    a.mostra = [this](int linha) { MostrarProd(linha); };
    // The product code is cleared so that a new line cannot inherit the one before. The kind and
    // line last saved are proposed again, and the lists are filled last because they depend on
    // those texts.
    a.preparaNovo = [this] {
        codigoProduto_ = 0;
        if (!UltimoTipo.isEmpty()) combo_[0]->DefineTexto(UltimoTipo);
        if (!UltimaLinha.isEmpty()) combo_[1]->DefineTexto(UltimaLinha);
        preencheListas();
    };
    a.carrega = [this](int linha) { carregaItem(linha); };
    a.foco = [this] {
        // The first line of an order starts at its issue date.
        if (editor_->Novo() && listaProd_->ListCount() == 0)
            dataEmissao_->setFocus();
        else
            combo_[0]->setFocus();
    };
    // Blank fields are checked first, then the quantity. With kind and line filled and the product
    // blank, PodeGravarProd gives 2, the product field takes the focus and the line stays open.
    a.verifica = [this] {
        const int branco = PodeGravarProd();
        if (branco < 0) {
            // A quantity of 0 marks a removed line: the save would drop it without a word.
            if (comum::NumeroBR(qdeProd_->Texto().trimmed()) != 0) return comum::EditorLinhas::Grava;
            qdeProd_->setFocus();
            comum::MsgBox(QStringLiteral("A quantidade a fabricar deve ser maior que zero."), comum::vb::Information,
                          QStringLiteral("Quantidade inválida"));
            return comum::EditorLinhas::FicaAberta;
        }
        // The order must match the texts in PodeGravarProd, whose result is the index into this
        // array.
        QWidget* const campos[] = {combo_[0], combo_[1], combo_[2], unidProd_, qdeProd_};
        campos[branco]->setFocus();
        comum::MsgBox(comum::TextoFaltaCompletar(), comum::vb::Information, QStringLiteral("Gravar ou Cancelar"));
        return comum::EditorLinhas::FicaAberta;
    };
    a.grava = [this](int indice, int) { return gravaItem(indice); };
    // With elements 0 to 3 in the array the next item gets 4. Removed items keep their place, so
    // an index is not given out twice within the array.
    a.proximoIndice = [this] { return static_cast<int>(VetorProd.size()); };
    // The element is not erased: that would shift the items after it, and the rows of the list
    // refer to them by index. Element 0 is not an item and is left alone.
    a.remove = [this](int indice) {
        if (indice >= 1 && indice < VetorProd.size()) VetorProd[indice].Quantidade = 0;
    };
    a.reordena = [this] { ReordenarListaProd(); };
    a.cancelou = [this] { combo_[2]->Limpa(); };
    // The editor asks for the program's edit state when it needs it, so no copy here can go stale.
    a.editando = [] { return comum::programa().Editando(); };
    // The actions are moved into the editor, so the local set must not be used after this line.
    editor_ = new comum::EditorLinhas(listaProd_, botaoProd_[0], botaoProd_[1], botaoProd_[2], comum::LegendasItem(),
                                      std::move(a), this);
    connect(editor_, &comum::EditorLinhas::linhaEscolhida, this, [this](int linha) { LinhaProd = linha; });

    connect(combo_[0], &comum::CaixaEntrada::escolheu, this, [this] { escolheTipo(); });
    connect(combo_[1], &comum::CaixaEntrada::escolheu, this, [this] { escolheLinha(); });
    connect(combo_[2], &comum::CaixaEntrada::escolheu, this, [this] { escolheProduto(); });
}

void OFAvulsa::BotaoProd_Click(int indice) {
    editor_->Clique(indice);
}

void OFAvulsa::HabilitaProd(bool habilita) {
    editor_->Habilita(habilita);
}

bool OFAvulsa::ItemAberto() const {
    return editor_->Aberta();
}

void OFAvulsa::CancelandoItem() {
    editor_->CancelaAberta();
}

// An empty numeric field is judged by EstaVazio and not by its text. The first blank in the order
// of the fields wins, and spaces alone count as blank.
int OFAvulsa::PodeGravarProd() const {
    const QString quantidade = qdeProd_->EstaVazio() ? QString() : qdeProd_->Texto();
    const QStringList textos = {combo_[0]->Texto(), combo_[1]->Texto(), combo_[2]->Texto(), unidProd_->Texto(),
                                quantidade};
    for (int i = 0; i < textos.size(); ++i)
        if (textos[i].trimmed().isEmpty()) return i;
    return -1;
}

// The cells go into itemExtraido_ and not into the fields; carregaItem copies them from there.
void OFAvulsa::ExtraiProd(int linha) {
    const QString texto = listaProd_->List(linha);
    const auto celula = [&texto](int c) { return comum::CelulaDaLinha(texto, c); };
    itemExtraido_.NomeProduto = celula(0);
    itemExtraido_.NomeUnidade = celula(1);
    itemExtraido_.QdeTexto = celula(2);
    // A quantity that cannot be read becomes 0, while QdeTexto keeps the cell as it was shown.
    itemExtraido_.Quantidade = LeNumeroCelula(celula(2)).value_or(0);
    itemExtraido_.Tipo = celula(3);
    itemExtraido_.NomeLinha = celula(4);
}

void OFAvulsa::MostrarProd(int linha) {
    // Row 0 doubles as "the selected row": with row 3 selected, a call with 0 shows row 3. With no
    // selection it means row 0 itself.
    if (linha == 0) {
        const int selecionada = editor_->PrimeiraSelecionada();
        if (selecionada >= 0) linha = selecionada;
    }
    if (linha < 0 || linha >= listaProd_->ListCount()) return;
    // Only texts are copied here. The product code and the pick lists are not touched, so opening
    // a line for a change goes through carregaItem instead.
    const QString texto = listaProd_->List(linha);
    combo_[0]->DefineTexto(comum::CelulaDaLinha(texto, 3));
    combo_[1]->DefineTexto(comum::CelulaDaLinha(texto, 4));
    combo_[2]->DefineTexto(comum::CelulaDaLinha(texto, 0));
    unidProd_->DefineTexto(comum::CelulaDaLinha(texto, 1));
    qdeProd_->Limpa();
    qdeProd_->DefineTexto(comum::CelulaDaLinha(texto, 2));
    listaProd_->DefineListIndex(linha);
}

void OFAvulsa::LimpaProd() {
    for (comum::CaixaEntrada* c : combo_)
        c->DefineTexto(QString());
    unidProd_->DefineTexto(QString());
    qdeProd_->Limpa();
}

void OFAvulsa::ReordenarListaProd() {
    // Sorting moves the rows but not VetorProd, so the row number is no guide to the item; the
    // index carried in the row is.
    listaProd_->Ordena({{0, comum::ListaLinhas::Texto, false}});
}

// A row of the list for an item at its position.
void OFAvulsa::adicionaLinha(const ItemAvulso& item) {
    // The quantity is formatted from the stored number here, while gravaItem keeps the text as
    // typed.
    listaProd_->InsertRow(comum::MontaLinha(
        {item.NomeProduto, item.NomeUnidade, NumeroCelula(item.Quantidade), item.Tipo, item.NomeLinha}, item.Posicao));
}

// "Gravar Item": the fields into element indice, with the product they were shown or chosen with.
QString OFAvulsa::gravaItem(int indice) {
    // Kept for the next new line, which preparaNovo starts with the same kind and line.
    UltimoTipo = combo_[0]->Texto();
    UltimaLinha = combo_[1]->Texto();
    ItemAvulso item;
    item.Tipo = combo_[0]->Texto();
    item.NomeProduto = combo_[2]->Texto();
    item.NomeLinha = combo_[1]->Texto();
    item.NomeUnidade = unidProd_->Texto();
    const QString quantidade = qdeProd_->Texto();
    item.Quantidade = comum::NumeroBR(quantidade.trimmed());
    // The code comes from the pick or from the item being altered, not from a new search by name.
    item.CodigoProduto = codigoProduto_;
    item.Posicao = indice;
    // For index 3 and an array holding only element 0, three blank items are added and the last is
    // then replaced. An altered item already has its place, so nothing grows.
    while (VetorProd.size() <= indice)
        VetorProd.append(ItemAvulso{});
    VetorProd[indice] = item;
    // The index travels with the row, so that carregaItem can find the array element again after a
    // sort.
    return comum::MontaLinha({item.NomeProduto, item.NomeUnidade, quantidade, item.Tipo, item.NomeLinha}, indice);
}

// "Alterar Item": the row into the fields; the item keeps its product until another is picked.
void OFAvulsa::carregaItem(int linha) {
    ExtraiProd(linha);
    const int posicao = comum::IndiceDaLinha(listaProd_->List(linha));
    // The code is taken from the array because the row holds only names. An index outside the
    // array gives 0, meaning no product.
    codigoProduto_ = posicao >= 1 && posicao < VetorProd.size() ? VetorProd[posicao].CodigoProduto : 0;
    combo_[1]->DefineTexto(QString());
    combo_[2]->DefineTexto(QString());
    combo_[2]->Limpa();
    combo_[1]->DefineTexto(itemExtraido_.NomeLinha);
    combo_[2]->DefineTexto(itemExtraido_.NomeProduto);
    unidProd_->DefineTexto(itemExtraido_.NomeUnidade);
    qdeProd_->Limpa();
    qdeProd_->DefineTexto(itemExtraido_.QdeTexto);
    // This comes last because the lists are chosen by the kind and line texts set above. It leaves
    // codigoProduto_ alone, so the item keeps its product.
    preencheListas();
}

// The pick lists for the kind and line the fields show, so a line opened with them can pick
// another product of that line at once.
void OFAvulsa::preencheListas() {
    // Both lists are emptied first, so an unknown kind, an unknown line or a failed read does not
    // leave entries from an earlier choice on offer.
    combo_[1]->Limpa();
    combo_[2]->Limpa();
    const std::optional<bool> insumo = Insumo(combo_[0]->Texto());
    if (!insumo) return;
    try {
        combo_[1]->Preenche(NomesDeLinhas(banco(), *insumo));
        const std::optional<qint64> linha = LinhaDoItem(banco(), combo_[1]->Texto(), *insumo);
        if (!linha) return;
        // escolheProduto looks the product up within this line, so the code must go with the
        // products offered.
        codigoLinha_ = *linha;
        combo_[2]->Preenche(NomesDeProdutos(banco(), codigoLinha_));
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("PreenchendoLinhas"), e.descricao(), e.numero());
    }
}

// ---- the picks

void OFAvulsa::escolheTipo() {
    // Another kind makes everything chosen after it invalid: line, product, unit, quantity and the
    // product code are cleared before the new lines are read.
    combo_[1]->DefineTexto(QString());
    combo_[2]->DefineTexto(QString());
    unidProd_->DefineTexto(QString());
    qdeProd_->Limpa();
    combo_[1]->Limpa();
    combo_[2]->Limpa();
    codigoProduto_ = 0;
    const std::optional<bool> insumo = Insumo(combo_[0]->Texto());
    if (!insumo) return;
    try {
        PreenchendoLinhas(*combo_[1], *insumo);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("PreenchendoLinhas"), e.descricao(), e.numero());
    }
}

void OFAvulsa::escolheLinha() {
    // The kind stays, but what depends on the line is cleared. Without the reset of the product
    // code, the item could be saved with a product of the line before.
    combo_[2]->DefineTexto(QString());
    unidProd_->DefineTexto(QString());
    qdeProd_->Limpa();
    combo_[2]->Limpa();
    codigoProduto_ = 0;
    const std::optional<bool> insumo = Insumo(combo_[0]->Texto());
    if (!insumo) return;
    try {
        const std::optional<qint64> codigo = LinhaDoItem(banco(), combo_[1]->Texto(), *insumo);
        if (!codigo) return;
        // The code is stored before the products are read, since the later pick of a product
        // searches within it.
        codigoLinha_ = *codigo;
        PreenchendoProdutos(*combo_[2], codigoLinha_);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("PreenchendoProdutos"), e.descricao(), e.numero());
    }
}

void OFAvulsa::escolheProduto() {
    comum::CaixaEntrada* produto = combo_[2];
    const int posicao = comum::ProcuraNaLista(*produto, produto->Texto());
    // A text not found in the list ends here, before the code or the unit is changed.
    if (posicao < 1) return;
    produto->DefineSelecionado(posicao);
    // Cleared before the search, so a product not found or a database error leaves code 0 and a
    // blank unit, not those of the product picked before.
    codigoProduto_ = 0;
    QString unidade;
    try {
        if (const std::optional<ProdutoAvulso> p = ProdutoDaLinhaAvulso(banco(), produto->Texto(), codigoLinha_)) {
            codigoProduto_ = p->CodigoProduto;
            unidade = p->NomeUnidade;
        }
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Combo_Click"), e.descricao(), e.numero());
    }
    unidProd_->DefineTexto(unidade);
}

} // namespace vendas
