// The composition entry of a composite product: insert, alter, cancel and delete of components,
// held in the list and in ComposicaoAtual until the record is saved.
#include "core/ArvoreComposicao.h"
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "core/Listas.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include "ui/CaixaEntrada.h"
#include "ui/Catalogo.h"
#include "ui/ListaLinhas.h"
#include "ui/ProcuraNaLista.h"
#include "ui/Produtela.h"
#include <QApplication>
#include <QPushButton>
#include <QTabWidget>

namespace produtos {

namespace {

using comum::MsgBox;
namespace vb = comum::vb;

// The first selected row, -1 when none.
int PrimeiraSelecionada(const comum::ListaLinhas& lista) {
    for (int i = 0; i < lista.ListCount(); ++i)
        if (lista.Selected(i)) return i;
    return -1;
}

// Four decimals, as the list shows the quantity.
double QuatroCasas(double q) {
    // The rounding goes through text: the number is formatted as the list shows it and read back,
    // so the stored quantity and the displayed one agree. 1.23456 becomes 1.2346, and 0.00004
    // becomes 0.
    return comum::NumeroBR(comum::Format(q, QStringLiteral("0.0000")));
}

} // namespace

// Empties the product, quantity and unit but leaves the kind and line, so a caller that wants
// those blank too must clear ComboC(0) and ComboC(1) itself.
void Catalogo::LimpaComponente() {
    janela_.ComboC(2)->DefineTexto(QString());
    janela_.Qde()->DefineTexto(QString());
    janela_.NomeUnid()->DefineTexto(QString());
}

// Returns the first field still blank, in entry order, or -1 when the entry is complete. Results 0
// to 2 are also the ComboC index, which lets gravaComponente focus that box directly; 3 stands for
// the quantity, which has no ComboC. The unit is not required here.
int Catalogo::PodeGravarComp() {
    if (janela_.ComboC(0)->Texto().trimmed().isEmpty()) return 0;
    if (janela_.ComboC(1)->Texto().trimmed().isEmpty()) return 1;
    if (janela_.ComboC(2)->Texto().trimmed().isEmpty()) return 2;
    if (janela_.Qde()->Texto().trimmed().isEmpty()) return 3;
    return -1;
}

// Looks for a row whose name (column 0) and component code (column 3) both match. A hit has side
// effects: the list is unlocked and the selection moves to that row. A caller that needs the
// former selection must read it before calling. Without a match the list is left untouched and -1
// is returned.
int Catalogo::AcharNaLista(const QString& NomeComponente, const QString& CodComp) {
    comum::ListaLinhas* lista = janela_.Lista();
    for (int i = 0; i < lista->ListCount(); ++i) {
        if (lista->ColList(0, i) != NomeComponente || lista->ColList(3, i) != CodComp) continue;
        lista->DefineSomenteLeitura(false);
        lista->LimpaSelecao();
        lista->DefineListIndex(i);
        return i;
    }
    return -1;
}

// Buttons 0 and 1 have two meanings each, told apart by their caption: button 0 saves while it
// reads "Gravar" and otherwise starts a new entry; button 1 cancels while it reads "Cancelar" and
// otherwise alters the selected row. Changing a caption elsewhere therefore changes what the click
// does.
void Catalogo::BotaoComp_Click(int indice) {
    const QString legenda = janela_.BotaoComp(indice)->text();
    if (indice == 0) {
        if (legenda == QLatin1String("Gravar")) {
            gravaComponente();
            return;
        }
        // Makes gravaComponente append an entry and a row; alteraComponente sets it to false so
        // that the save rewrites the selected row instead.
        EntradaNova = true;
        janela_.Lista()->LimpaSelecao();
        janela_.HabilitaComponente(true);
        LimpaComponente();
        // Components of one line are often entered in a row, so the kind and line of the last
        // inserted one are offered again. They are blank until a first component has been
        // inserted.
        if (!UltimoTipoComp.isEmpty()) {
            janela_.ComboC(0)->DefineTexto(UltimoTipoComp);
            janela_.ComboC(1)->DefineTexto(UltimaLinhaComp);
        } else {
            janela_.ComboC(0)->DefineTexto(QString());
            janela_.ComboC(1)->DefineTexto(QString());
        }
        janela_.ComboC(0)->setFocus();
    } else if (indice == 1) {
        if (legenda == QLatin1String("Cancelar"))
            cancelaComponente();
        else
            alteraComponente();
    } else if (indice == 2) {
        excluiComponente();
    }
}

// Saves the open entry in two stages. The checks come first, and each failure returns with
// ComposicaoAtual and the row texts unchanged. Then the entry in ComposicaoAtual and its list row
// are written together, the entry is closed and the costs are worked out again. Nothing goes to
// the database here.
void Catalogo::gravaComponente() {
    comum::ListaLinhas* lista = janela_.Lista();
    const int falta = PodeGravarComp();
    if (falta >= 0) {
        // The page with the component fields has to be in front before one of them can receive the
        // focus below.
        if (janela_.Pasta()->currentIndex() != 1) janela_.Pasta()->setCurrentIndex(1);
        MsgBox(QStringLiteral("Falta completar os dados aqui.\rÉ necessário preenchimento ou \rCancelar a operação."),
               vb::Information, QStringLiteral("Gravar ou Cancelar"));
        if (falta == 3)
            janela_.Qde()->setFocus();
        else
            janela_.ComboC(falta)->setFocus();
        return;
    }
    comum::BancoDados& banco = janela_.banco();
    const QString nome = janela_.ComboC(2)->Texto();
    const bool insumo = janela_.ComboC(0)->Texto().trimmed() == QLatin1String("Insumo");
    qint64 componente = 0;
    bool compostoComp = false;
    try {
        // The product is searched by name inside its line, and the line inside its kind. If either
        // is not found, componente stays 0 and is refused further down.
        const qint64 linha = achaLinha(janela_.ComboC(1)->Texto().trimmed(), insumo);
        if (linha != 0) {
            if (const std::optional<ProdutoAchado> p = ProdutoPorNomeNaLinha(banco, nome, linha)) {
                componente = p->CodigoProduto;
                compostoComp = p->Composto;
            }
        }
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Gravar Componente"), e.descricao(), e.numero());
        return;
    }
    // Must be read before AcharNaLista, which moves the selection. For a new entry there is no row
    // being altered, hence -1.
    const int alterada = EntradaNova ? -1 : PrimeiraSelecionada(*lista);
    const int achada = AcharNaLista(nome, QString::number(componente));
    // Finding the altered row itself is no duplicate. Altering row 2 and finding row 2 passes,
    // finding row 0 is refused; for a new entry a match in whichever row is refused.
    if (achada >= 0 && (EntradaNova || achada != alterada)) {
        MsgBox(QStringLiteral("Já existe este item na lista."), vb::Information, QStringLiteral("Item já existente"));
        // The row being altered stays the selected one while the entry is open.
        lista->LimpaSelecao();
        if (alterada >= 0) lista->DefineListIndex(alterada);
        // The search above unlocked the list when it found the duplicate; the entry is still open,
        // so the list is locked again.
        lista->DefineSomenteLeitura(true);
        janela_.ComboC(2)->setFocus();
        return;
    }
    if (componente == 0) {
        MsgBox(QStringLiteral("Produto Componente não encontrado"), vb::OKOnly, comum::programa().identidade.titulo);
        return;
    }
    // A component that contains the product would make every later walk of it endless.
    try {
        const Circularidade c = ComponenteCircular(banco, janela_.ProdutoAtual, componente);
        if (c != Circularidade::Nenhuma) {
            MsgBox(TextoComponenteCircular(c, nome.trimmed()), vb::Exclamation, TituloComposicaoCircular());
            janela_.ComboC(2)->setFocus();
            return;
        }
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Gravar Componente"), e.descricao(), e.numero());
        return;
    }
    // A quantity that rounds to nothing would be dropped silently by the save.
    const double quantidade = QuatroCasas(comum::NumeroBR(janela_.Qde()->Texto().trimmed()));
    // Tested after rounding, so a typed 0,00004 is refused as 0. The negated form also refuses a
    // NaN, which a test for <= 0 would let through.
    if (!(quantidade > 0)) {
        MsgBox(QStringLiteral("A quantidade do componente deve ser maior que zero."), vb::Information,
               QStringLiteral("Quantidade inválida"));
        janela_.Qde()->setFocus();
        return;
    }

    Composicao& atual = janela_.ComposicaoAtual;
    // Position 0 is a filler, so components count from 1. In an empty composition the filler is
    // added first, then the new entry makes the size 2 and gets index 1.
    if (atual.empty()) atual.emplace_back();
    int indiceItem;
    if (EntradaNova) {
        atual.emplace_back();
        indiceItem = int(atual.size()) - 1;
    } else {
        if (alterada < 0) return;
        // The row number cannot serve as the entry index, because a deleted row leaves its entry
        // behind. With entries 1, 2 and 3, deleting the row of entry 1 leaves entry 2 in row 0.
        // Column 4 carries the real index, checked against the bounds before use.
        indiceItem = lista->ColList(4, alterada).toInt();
        if (indiceItem < 1 || indiceItem >= int(atual.size())) return;
    }
    ItemComposicao& item = atual[size_t(indiceItem)];
    item.CodigoProduto = janela_.ProdutoAtual;
    item.ProdComponente = componente;
    item.Quantidade = quantidade;
    item.Composto = compostoComp;
    item.IndiceItem = indiceItem;

    // Column order matters: name, quantity, unit, component code, entry index, separated by tabs.
    // The other methods read these columns by number, 3 for the code and 4 for the index.
    const QString texto = nome + QLatin1Char('\t') + comum::Format(quantidade, QStringLiteral("0.0000")) +
                          QLatin1Char('\t') + janela_.NomeUnid()->Texto() + QLatin1Char('\t') +
                          QString::number(componente) + QLatin1Char('\t') + QString::number(indiceItem);
    if (EntradaNova) {
        lista->LimpaSelecao();
        lista->InsertRow(texto, -1);
        UltimoTipoComp = janela_.ComboC(0)->Texto().trimmed();
        UltimaLinhaComp = janela_.ComboC(1)->Texto().trimmed();
    } else {
        lista->DefineList(alterada, texto);
    }
    // The row is searched again after the write, which also selects it and unlocks the list.
    const int linha = AcharNaLista(nome, QString::number(componente));
    LimpaComponente();
    janela_.HabilitaComponente(false);
    // The fields are refilled from the row, so they show the quantity as rounded and not as typed.
    if (linha >= 0) {
        janela_.ComboC(2)->DefineTexto(lista->ColList(0, linha));
        janela_.Qde()->DefineTexto(lista->ColList(1, linha));
        janela_.NomeUnid()->DefineTexto(lista->ColList(2, linha));
    }
    QApplication::processEvents();
    CentroDeCustos();
}

// Opens the selected row for alteration; without a selected row nothing happens. The line and
// product lists are rebuilt for the row's own component, so the user can swap it for another
// product. ComposicaoAtual stays as it is until gravaComponente.
void Catalogo::alteraComponente() {
    comum::ListaLinhas* lista = janela_.Lista();
    const int linha = PrimeiraSelecionada(*lista);
    if (lista->ListCount() == 0 || linha < 0) return;
    janela_.MostrarComp(linha);
    lista->DefineListIndex(linha);
    janela_.HabilitaComponente(true);
    EntradaNova = false;
    comum::CaixaEntrada* linhas = janela_.ComboC(1);
    // Kept before the list is emptied, to be put back if no line is found for the product.
    const QString nomeLinha = linhas->Texto();
    linhas->Limpa();
    const QString tipo = janela_.ComboC(0)->Texto().trimmed();
    if (tipo == QLatin1String("Insumo"))
        TodasAsLinhas(true, QStringLiteral("ComboC"));
    else if (tipo == QLatin1String("Produto"))
        TodasAsLinhas(false, QStringLiteral("ComboC"));
    try {
        if (const std::optional<LinhaNomeada> l =
                LinhaNomeadaDoProduto(janela_.banco(), lista->ColList(3, linha).toLongLong())) {
            // Shared with the product list and the unit lookup, so it has to follow the line shown
            // in the box.
            LinhaDaLista = l->CodigoLinha;
            linhas->DefineTexto(l->NomeLinha);
        } else {
            linhas->DefineTexto(nomeLinha);
        }
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Alterar Componente"), e.descricao(), e.numero());
    }
    janela_.ComboC(2)->DefineTexto(lista->ColList(0, linha));
    ProdutosDaLinha(LinhaDaLista, true);
    QApplication::processEvents();
    CentroDeCustos();
}

// Drops the typed values by showing the selected row again, or blank fields when the list is
// empty. The entry in ComposicaoAtual needs no undoing, since typing never reached it.
void Catalogo::cancelaComponente() {
    comum::ListaLinhas* lista = janela_.Lista();
    if (lista->ListCount() > 0) {
        const int linha = PrimeiraSelecionada(*lista);
        if (linha >= 0) janela_.MostrarComp(linha);
    } else {
        janela_.ComboC(0)->DefineTexto(QString());
        janela_.ComboC(1)->DefineTexto(QString());
        LimpaComponente();
    }
    janela_.HabilitaComponente(false);
}

void Catalogo::excluiComponente() {
    comum::ListaLinhas* lista = janela_.Lista();
    if (lista->ListCount() == 0) return;
    int linha = PrimeiraSelecionada(*lista);
    // With no row selected, the list's current row is taken instead.
    if (linha < 0) linha = lista->ListIndex();
    if (linha < 0) return;
    lista->DefineListIndex(linha);
    if (MsgBox(QStringLiteral("Deseja excluir o insumo ") + lista->ColList(0, linha) + QStringLiteral("?"), vb::YesNo,
               QStringLiteral("Exclusão")) == vb::Yes) {
        // The entry keeps its place with quantity 0: the other rows still name their entries.
        const int indiceItem = lista->ColList(4, linha).toInt();
        Composicao& atual = janela_.ComposicaoAtual;
        // The lower bound spares the filler at 0, which is also what toInt gives for a column that
        // holds no number.
        if (indiceItem >= 1 && indiceItem < int(atual.size())) atual[size_t(indiceItem)].Quantidade = 0;
        lista->RemoveRow(linha);
    }
    if (lista->ListCount() > 0) {
        lista->LimpaSelecao();
        janela_.MostrarComp(0);
    } else {
        janela_.ComboC(0)->DefineTexto(QString());
        janela_.ComboC(1)->DefineTexto(QString());
        LimpaComponente();
    }
    QApplication::processEvents();
    CentroDeCustos();
}

// The three boxes form a chain: the kind fills the lines, the line fills the products, the product
// gives the unit. Each choice first clears what depends on it, so no product of a former line
// stays behind.
void Catalogo::ComboC_Escolheu(int indice) {
    if (!comum::programa().Editando()) return;
    comum::CaixaEntrada* tipo = janela_.ComboC(0);
    comum::CaixaEntrada* linha = janela_.ComboC(1);
    comum::CaixaEntrada* produto = janela_.ComboC(2);
    if (indice == 0) {
        linha->DefineTexto(QString());
        LimpaComponente();
        linha->Limpa();
        produto->Limpa();
        const QString t = tipo->Texto().trimmed();
        if (t == QLatin1String("Insumo"))
            TodasAsLinhas(true, QStringLiteral("ComboC"));
        else if (t == QLatin1String("Produto"))
            TodasAsLinhas(false, QStringLiteral("ComboC"));
    } else if (indice == 1) {
        LimpaComponente();
        produto->Limpa();
        const qint64 codigo = achaLinha(linha->Texto().trimmed(), tipo->Texto().trimmed() == QLatin1String("Insumo"));
        if (codigo != 0) {
            // Remembered because the unit of a product is looked up by name within this line, and
            // LinhaDoComponenteDigitada compares against it.
            LinhaDaLista = codigo;
            ProdutosDaLinha(codigo, true);
        }
    } else if (indice == 2) {
        const int posicao = comum::ProcuraNaLista(*produto, produto->Texto());
        // Only a position above 0 counts as found; a text outside the list leaves the unit alone.
        if (posicao <= 0) return;
        if (produto->Selecionado() != posicao) produto->DefineSelecionado(posicao);
        try {
            janela_.NomeUnid()->DefineTexto(
                UnidadeDoProdutoNaLinha(janela_.banco(), produto->Texto().trimmed(), LinhaDaLista));
        } catch (const comum::ErroBanco& e) {
            comum::MostraErro(QStringLiteral("Componente"), e.descricao(), e.numero());
        }
    }
}

// The caption of button 0 doubles as the state flag for an open entry, the same test
// BotaoComp_Click makes.
bool Catalogo::EntradaCompAberta() const {
    return comum::programa().Editando() && janela_.BotaoComp(0)->text() == QLatin1String("Gravar");
}

// Gives a typed line the same treatment as a picked one by calling ComboC_Escolheu(1). That call
// clears product, quantity and unit, so an unknown line or one already listed must return before
// it.
void Catalogo::LinhaDoComponenteDigitada() {
    if (!EntradaCompAberta()) return;
    const QString nome = janela_.ComboC(1)->Texto().trimmed();
    if (nome.isEmpty()) return;
    const qint64 codigo = achaLinha(nome, janela_.ComboC(0)->Texto().trimmed() == QLatin1String("Insumo"));
    // The line picked already filled the list: leaving it again keeps the product typed.
    if (codigo == 0 || (codigo == LinhaDaLista && janela_.ComboC(2)->Quantidade() > 0)) return;
    ComboC_Escolheu(1);
}

void Catalogo::NomeDoComponenteDigitado() {
    if (!EntradaCompAberta()) return;
    // The text stays as typed (a blank may be the start of a longer name); only the unit follows.
    comum::CaixaEntrada* produto = janela_.ComboC(2);
    // Starts blank, so a half-typed name, or a failed lookup, removes the unit of the former
    // product.
    QString unidade;
    if (comum::ProcuraNaLista(*produto, produto->Texto()) > 0) {
        try {
            unidade = UnidadeDoProdutoNaLinha(janela_.banco(), produto->Texto().trimmed(), LinhaDaLista);
        } catch (const comum::ErroBanco& e) {
            comum::MostraErro(QStringLiteral("Componente"), e.descricao(), e.numero());
        }
    }
    janela_.NomeUnid()->DefineTexto(unidade);
}

} // namespace produtos
