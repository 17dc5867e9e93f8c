// The pick lists of products and lines, the grouped product list, the tab changes and the unit
// rule of the record on screen.
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "core/GravandoLinha.h"
#include "core/Listas.h"
#include "core/Precos.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/Sons.h"
#include "core/Unidades.h"
#include "core/VB.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoNumero.h"
#include "ui/Catalogo.h"
#include "ui/ListaLinhas.h"
#include "ui/ProcuraNaLista.h"
#include "ui/Produtela.h"
#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <optional>

namespace produtos {

namespace {

using comum::MsgBox;
namespace vb = comum::vb;

// Both headers are exactly 26 characters long, the extra blank after "Insumos" making up the
// difference. SaidaLinha compares the first 26 characters of an entry with them, so a change of
// length here must be made there as well.
const QString CabecalhoInsumos = QStringLiteral("*** Linhas de Insumos  ***");
const QString CabecalhoProdutos = QStringLiteral("*** Linhas de Produtos ***");

// The four fixed input lines, compared exactly as the tab change does.
bool LinhaFixaSemComposicao(const QString& nome) {
    return nome == QLatin1String("Aditivos para Concreto") || nome == QStringLiteral("Mãos-de-Obra") ||
           nome == QLatin1String("Cimentos") || nome == QLatin1String("Agregados");
}

// Shows the wait cursor for the life of the object. Qt stacks override cursors, so nested uses are
// fine, and the destructor restores the former one on an early return or an exception too.
struct Ampulheta {
    Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ampulheta() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// The line of that name and kind.
qint64 Catalogo::achaLinha(const QString& nome, bool insumo) {
    // A database error is shown here and then gives 0, the same answer callers take as "no such
    // line".
    try {
        return LinhaPorNome(janela_.banco(), nome, insumo);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Linha"), e.descricao(), e.numero());
    }
    return 0;
}

// There is no try here, unlike in achaLinha: an ErroBanco from CriandoLinha goes up to the caller.
qint64 Catalogo::criaLinha(const ResultadoNovaLinha& r) {
    NovaLinhaDados d;
    d.nome = r.NomeLinha;
    d.insumo = r.Insumo;
    d.lucroRef = r.LucroRef;
    d.imposto = r.Imposto;
    d.perda = r.Perda;
    d.dataCriacao = r.DataCriacao;
    return CriandoLinha(janela_.banco(), d);
}

// Refills the component's product box or the record's name box with the products of one line. The
// box is emptied before the read, so a failed read does not leave the names of another line in it.
void Catalogo::ProdutosDaLinha(qint64 CodigoLinha, bool ParaComponente) {
    Ampulheta a;
    comum::CaixaEntrada* caixa = ParaComponente ? janela_.ComboC(2) : janela_.ComboP();
    caixa->Limpa();
    try {
        for (const ProdutoDaLinha& p : ProdutosNomeadosDaLinha(janela_.banco(), CodigoLinha)) {
            // A product is never offered as its own component.
            if (ParaComponente && p.CodigoProduto == janela_.ProdutoAtual && janela_.ProdutoAtual != 0) continue;
            // The code goes in with the name, unlike in ListandoProdutos, whose entries carry the
            // name alone.
            caixa->Adiciona(p.NomeProduto, p.CodigoProduto);
        }
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Produtos da Linha"), e.descricao(), e.numero());
    }
}

// Fills the name box with all products under headers of kind and line. A header is added whenever
// the line name changes from one row to the next, so the rows have to arrive grouped by line.
// SelecionandoProduto later reads kind and line back out of these headers.
void Catalogo::ListandoProdutos() {
    Ampulheta a;
    janela_.Text(1)->hide();
    comum::CaixaEntrada* nome = janela_.ComboP();
    nome->Limpa();
    try {
        bool primeiro = true;
        QString linhaAnterior;
        for (const ProdutoComLinha& p : ProdutosComLinhas(janela_.banco())) {
            const QString& linha = p.NomeLinha;
            // The flag covers a first row whose line name is empty, which would equal the starting
            // linhaAnterior and get no header.
            if (primeiro || linha != linhaAnterior) {
                // Both prefixes are padded to the same width, the dash being the ninth character.
                // SelecionandoProduto cuts at that place, so the two must change together.
                nome->Adiciona((p.Insumo ? QStringLiteral("INSUMO  - ") : QStringLiteral("PRODUTO - ")) +
                               linha.trimmed());
                linhaAnterior = linha;
                primeiro = false;
            }
            nome->Adiciona(p.NomeProduto.trimmed());
        }
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Listando Produtos"), e.descricao(), e.numero());
    }
    nome->show();
    nome->DefineTexto(QString());
}

// Only a rate that is still 0 takes the line's default, so a rate already typed stays. Each
// mudaPreco runs the whole price chain before the next field is tested. AchaLucro must have loaded
// the defaults beforehand.
void Catalogo::aplicaPadroesDaLinha() {
    if (janela_.TextoC(1)->Valor() == 0) mudaPreco(1, PerdaPadrao);
    if (janela_.TextoC(3)->Valor() == 0) mudaPreco(3, LucroPadrao);
    if (janela_.TextoC(5)->Valor() == 0) mudaPreco(5, ImpostoPadrao);
}

// Turns a pick from the grouped list into kind, line and product name, then narrows the list to
// the products of that line. A header picked instead of a product leaves the name empty and brings
// in the line's default rates.
void Catalogo::SelecionandoProduto() {
    comum::CaixaEntrada* nome = janela_.ComboP();
    // Text and index are copied now, because setting the kind further down empties this box.
    const QString texto = nome->Texto();
    const int indice = nome->Selecionado();
    // A name typed with no entry chosen stays as typed, with the list it was typed over.
    if (indice < 1) return;
    // A header gives its own kind and line; a product those of the header above it.
    const bool cabecalho = EhCabecalhoProduto(texto);
    QString entrada, produto;
    if (cabecalho) {
        entrada = nome->Item(indice);
    } else {
        produto = texto;
        // Walks up from the picked entry and stops at the nearest header. If entry 1 is a header
        // and 2 and 3 are products, a pick of 3 tests 3, 2 and 1 and takes entry 1.
        for (int i = indice; i >= 1 && entrada.isEmpty(); --i)
            if (EhCabecalhoProduto(nome->Item(i))) entrada = nome->Item(i);
    }
    QString linha, tipo;
    if (!entrada.isEmpty()) {
        tipo = entrada.startsWith(QLatin1String("INSUMO  -")) ? QStringLiteral("Insumo") : QStringLiteral("Produto");
        // Cuts the nine characters up to the dash, then the blank: "PRODUTO - Blocos" gives "
        // Blocos" and then "Blocos".
        linha = entrada.trimmed().mid(9).trimmed();
    }
    // The kind chooser refills the line list and empties the name: set it first, then the rest.
    if (!tipo.isEmpty()) janela_.ComboT()->DefineTexto(tipo);
    nome->show();
    // A header whose line is gone gives no line and an empty list.
    LinhaDaLista = linha.isEmpty() ? 0 : achaLinha(linha, tipo == QLatin1String("Insumo"));
    if (LinhaDaLista == 0) {
        linha.clear();
    } else if (cabecalho) {
        // AchaLucro reads the kind from ComboT, so it depends on the kind having been set above.
        AchaLucro(linha);
        aplicaPadroesDaLinha();
    }
    janela_.ComboL()->DefineTexto(linha.trimmed());
    ProdutosDaLinha(LinhaDaLista, false);
    // The name is put back last, since ProdutosDaLinha has just emptied and refilled the box.
    nome->DefineTexto(produto);
}

// Appends the line names of one kind to the box named by NomeCampo, where "ComboC" means
// ComboC(1); another name does nothing. The box is not emptied here, so a caller wanting a fresh
// list must call Limpa first, as ReleLista does.
void Catalogo::TodasAsLinhas(bool EhInsumo, const QString& NomeCampo) {
    comum::CaixaEntrada* caixa = nullptr;
    if (NomeCampo == QLatin1String("ComboL"))
        caixa = janela_.ComboL();
    else if (NomeCampo == QLatin1String("ComboLin"))
        caixa = janela_.ComboLin();
    else if (NomeCampo == QLatin1String("ComboC"))
        caixa = janela_.ComboC(1);
    if (!caixa) return;
    Ampulheta a;
    try {
        for (const QString& nome : NomesDasLinhas(janela_.banco(), EhInsumo))
            caixa->Adiciona(nome);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Todas as Linhas"), e.descricao(), e.numero());
    }
}

// Unlike linhasAgrupadas, which it uses for the filling, this also shows the box and blanks its
// text.
void Catalogo::LinhasTodas() {
    comum::CaixaEntrada* linha = janela_.ComboL();
    linhasAgrupadas(linha);
    linha->show();
    linha->DefineTexto(QString());
}

// Every line under the header of its kind; the box's text stays.
void Catalogo::linhasAgrupadas(comum::CaixaEntrada* linha) {
    linha->Limpa();
    try {
        bool primeiro = true, insumoAnterior = false;
        for (const LinhaDoTipo& l : LinhasPorTipo(janela_.banco())) {
            // The flag is needed because insumoAnterior starts as false: a list beginning with
            // products would otherwise get no header. The rows must come grouped by kind, or
            // headers would repeat.
            if (primeiro || l.Insumo != insumoAnterior) {
                linha->Adiciona(l.Insumo ? CabecalhoInsumos : CabecalhoProdutos);
                insumoAnterior = l.Insumo;
                primeiro = false;
            }
            linha->Adiciona(l.NomeLinha.trimmed());
        }
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Linhas Todas"), e.descricao(), e.numero());
    }
}

// Reads the list of one box again from the database, according to the kind and line chosen in the
// boxes it depends on. It works only while a record is being edited. When the kind is not known
// the list stays as it is, except for ComboL during an insert, which then gets the grouped list.
void Catalogo::ReleLista(comum::CaixaEntrada* caixa) {
    const comum::Programa& p = comum::programa();
    if (!p.Editando()) return;
    // Three answers: true for input, false for product, and none for a blank or any other text, so
    // that an unset kind is not taken for a product.
    const auto tipo = [](const comum::CaixaEntrada* c) -> std::optional<bool> {
        const QString t = c->Texto().trimmed();
        if (t == QLatin1String("Insumo")) return true;
        if (t == QLatin1String("Produto")) return false;
        return std::nullopt;
    };
    const auto linhas = [&](const comum::CaixaEntrada* tipoDaLinha, const QString& nome) {
        const std::optional<bool> insumo = tipo(tipoDaLinha);
        if (!insumo) return;
        caixa->Limpa();
        TodasAsLinhas(*insumo, nome);
    };
    const auto produtos = [&](const comum::CaixaEntrada* tipoDaLinha, const comum::CaixaEntrada* linha, bool comp) {
        const std::optional<bool> insumo = tipo(tipoDaLinha);
        if (!insumo) return;
        // If the line is not found the old list stays, because ProdutosDaLinha, which empties the
        // box, is not called.
        if (const qint64 codigo = achaLinha(linha->Texto().trimmed(), *insumo); codigo != 0)
            ProdutosDaLinha(codigo, comp);
    };
    if (caixa == janela_.ComboL()) {
        // While a record is altered the line list is not read again.
        if (!p.EstaInserindo) return;
        if (tipo(janela_.ComboT()))
            linhas(janela_.ComboT(), QStringLiteral("ComboL"));
        else
            linhasAgrupadas(caixa);
    } else if (caixa == janela_.ComboP()) {
        if (p.EstaInserindo) produtos(janela_.ComboT(), janela_.ComboL(), false);
    } else if (caixa == janela_.ComboLin()) {
        linhas(janela_.ComboI(), QStringLiteral("ComboLin"));
    } else if (caixa == janela_.ComboC(1)) {
        // The component boxes depend on each other in order: ComboC(0) gives the kind, ComboC(1)
        // the line, ComboC(2) the product.
        linhas(janela_.ComboC(0), QStringLiteral("ComboC"));
    } else if (caixa == janela_.ComboC(2)) {
        produtos(janela_.ComboC(0), janela_.ComboC(1), true);
    }
}

// Settles the line box after a pick from the grouped list. A line sets its kind in ComboT and
// stays; a header sets the kind and leaves the box empty for a line to be chosen; a text with no
// entry chosen is cleared.
void Catalogo::SaidaLinha() {
    comum::CaixaEntrada* linha = janela_.ComboL();
    const int escolhida = linha->Selecionado();
    if (escolhida < 1) {
        linha->DefineTexto(QString());
        return;
    }
    const QString texto = linha->Texto();
    const QString inicio = texto.left(26);
    if (inicio == CabecalhoInsumos || inicio == CabecalhoProdutos) {
        janela_.ComboT()->DefineTexto(inicio == CabecalhoInsumos ? QStringLiteral("Insumo")
                                                                 : QStringLiteral("Produto"));
        linha->DefineTexto(QString());
        return;
    }
    // The nearest header above the picked line tells its kind, which also separates two lines of
    // the same name under different headers.
    for (int i = escolhida; i >= 1; --i) {
        const QString item = linha->Item(i).left(26);
        if (item == CabecalhoInsumos || item == CabecalhoProdutos) {
            // The kind chooser refills the line list; the picked name stays.
            janela_.ComboT()->DefineTexto(item == CabecalhoInsumos ? QStringLiteral("Insumo")
                                                                   : QStringLiteral("Produto"));
            linha->DefineTexto(texto);
            return;
        }
    }
    // No header stands above the pick, so the kind cannot be told and the name is dropped.
    linha->DefineTexto(QString());
}

// Loads the default rates of a line into the members that aplicaPadroesDaLinha uses. When the line
// is not found, or the read fails, the former rates stay and LinhaAchada turns false, so that flag
// has to be looked at before the rates are trusted.
void Catalogo::AchaLucro(const QString& NomeLinha) {
    if (NomeLinha.isEmpty()) return;
    try {
        const TaxasLinha t = produtos::AchaLucro(janela_.banco(), NomeLinha, janela_.ComboT()->Texto());
        LinhaAchada = t.codigoLinha != 0;
        if (LinhaAchada) {
            LucroPadrao = t.lucro;
            ImpostoPadrao = t.imposto;
            PerdaPadrao = t.perda;
        }
    } catch (const comum::ErroBanco& e) {
        LinhaAchada = false;
        comum::MostraErro(QStringLiteral("Acha Lucro"), e.descricao(), e.numero());
    }
}

void Catalogo::ComboP_Escolheu() {
    if (!comum::programa().EstaAlterando) return;
    const int r = PodeMexerProduto();
    if (r == 1 || r == 3) {
        // An essential product or an additive in use keeps its name.
        if (!NomeTravado) {
            // The lock is set once, guarded by NomeTravado, while the stored name is put back on
            // every call.
            janela_.Text(1)->DefineTravada(true);
            NomeTravado = true;
        }
        janela_.ComboP()->DefineTexto(NomeAnterior);
    }
}

// While altering, a changed name that may not change is undone through ComboP_Escolheu. While
// inserting, it loads the rates of the chosen line, or works out kind and line from the picked
// entry.
void Catalogo::ComboP_Saiu() {
    const comum::Programa& p = comum::programa();
    if (p.EstaAlterando && janela_.ComboP()->Texto() != NomeAnterior) {
        const int r = PodeMexerProduto();
        if (r == 1 || r == 3) {
            ComboP_Escolheu();
            return;
        }
    }
    if (!p.EstaInserindo) return;
    if (!janela_.ComboL()->Texto().isEmpty()) {
        // Pending events run first, and the line name is read again after them because they can
        // change it.
        QApplication::processEvents();
        AchaLucro(janela_.ComboL()->Texto());
        QApplication::processEvents();
    }
    // With kind and line both empty, the pick can only be placed through the headers of the
    // grouped list.
    if (janela_.ComboL()->Texto().isEmpty() && janela_.ComboT()->Texto().isEmpty()) SelecionandoProduto();
}

// Sets the focus for the page just opened, and on the price page of a record in edit first fills
// in the line's default rates. It does nothing while AtualizandoListas is up, as during the
// recounts after a delete.
void Catalogo::Pasta_Mudou(int aba) {
    if (janela_.AtualizandoListas) return;
    const comum::Programa& p = comum::programa();
    // The line name is in ComboL during an insert and in Text(0) during an alteration, so the mode
    // decides which one is compared.
    const bool fixa = (p.EstaInserindo && LinhaFixaSemComposicao(janela_.ComboL()->Texto())) ||
                      (p.EstaAlterando && LinhaFixaSemComposicao(janela_.Text(0)->Texto()));
    if (fixa && aba == 2) janela_.TextoC(1)->setReadOnly(false);
    if (aba == 0) {
        if (Visivel(janela_.ComboT()))
            janela_.ComboT()->setFocus();
        else if (Visivel(janela_.Text(0)))
            janela_.Text(0)->setFocus();
    } else if (aba == 1) {
        // With the first composition button disabled the page is for viewing, so the first
        // component is shown if there is one; otherwise the focus goes to that button.
        if (!janela_.BotaoComp(0)->isEnabled()) {
            janela_.Lista()->LimpaSelecao();
            if (janela_.Lista()->ListCount() > 0) janela_.MostrarComp(0);
        } else {
            janela_.BotaoComp(0)->setFocus();
        }
    } else if (aba == 2) {
        if (comum::programa().Editando()) {
            // While altering the defaults are those of the record's own line.
            AchaLucro(p.EstaAlterando ? janela_.Text(0)->Texto() : janela_.ComboL()->Texto());
            if (LinhaAchada) aplicaPadroesDaLinha();
        }
        // Field 0 takes the focus only if it can be typed in; otherwise field 1 gets it.
        if (janela_.TextoC(0)->isEnabled() && !janela_.TextoC(0)->isReadOnly())
            janela_.TextoC(0)->setFocus();
        else
            janela_.TextoC(1)->setFocus();
    }
    comum::TocaSom(7);
}

// ---------------------------------------------------------------------------------------------
// Units

// The kind of input on screen as the unit rule sees it: 1 cement, 2 aggregate, 0 any other.
// Read through the rule itself, so the name patterns live in one place.
int Catalogo::tipoInsumo() {
    const QString tipo = janela_.ComboT()->Texto().trimmed();
    const QString nome = janela_.ComboP()->Texto();
    // Two trial units reveal the kind: an aggregate refuses "saco", a cement refuses "m3", and an
    // input that accepts both has no rule. A change of the accepted units in the rule would
    // therefore change the answer here.
    if (!produtos::UnidadeCorreta(tipo, nome, QStringLiteral("saco"))) return 2;
    if (!produtos::UnidadeCorreta(tipo, nome, QStringLiteral("m3"))) return 1;
    return 0;
}

bool Catalogo::UnidadeCorreta() {
    return produtos::UnidadeCorreta(janela_.ComboT()->Texto().trimmed(), janela_.ComboP()->Texto(),
                                    janela_.Text(2)->Texto());
}

// Works in two stages: first the unit rule for cement and aggregates, then, for a unit that
// passes, whether it is already known. A unit that breaks the rule is replaced by the proposed one
// and the second stage is skipped.
void Catalogo::VerificaUnidade() {
    if (!comum::programa().Editando()) return;
    comum::CaixaEntrada* unidade = janela_.ComboU();
    const int tipo = tipoInsumo();
    if (tipo != 0 && !produtos::UnidadeCorreta(tipo, janela_.Text(2)->Texto())) {
        MsgBox(MensagemUnidadeErrada(tipo, janela_.ComboP()->Texto().trimmed()), vb::Information,
               QStringLiteral("Erro na Unidade"));
        // Positions start at 1, so 0 or less means the proposed unit is not in the list, and the
        // box is then left blank.
        const int posicao = comum::ProcuraNaLista(*unidade, UnidadeProposta(tipo));
        if (posicao > 0)
            unidade->DefineSelecionado(posicao);
        else
            unidade->DefineTexto(QString());
        if (Visivel(unidade)) unidade->setFocus();
        return;
    }
    // A unit differing only by blanks or letter case is the stored one.
    const QString texto = unidade->Texto().trimmed();
    if (texto.isEmpty() || comum::ProcuraNaLista(*unidade, unidade->Texto()) > 0) return;
    try {
        // A unit stored in the database is accepted even if this list lacks it, so no question is
        // asked.
        if (CodigoUnidade(janela_.banco(), texto) != 0) return;
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Verifica Unidade"), e.descricao(), e.numero());
        return;
    }
    // A "no" sends the user back to the box. A "yes" writes nothing here; GravandoRegistro adds
    // the unit to the list once the save returns it as unidadeNova.
    if (!PerguntaCadastrarUnidade(unidade->Texto())) unidade->setFocus();
}

} // namespace produtos
