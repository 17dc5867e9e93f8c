// The save of the record on screen (product or line) and the delete of a product or a line.
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/Erros.h"
#include "core/ExcluindoProduto.h"
#include "core/GravandoLinha.h"
#include "core/GravandoProduto.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoNumero.h"
#include "ui/Catalogo.h"
#include "ui/Produtela.h"
#include <QCheckBox>
#include <QTabWidget>
#include <algorithm>

namespace produtos {

namespace {

// Drops the success flag of NumeroBR, so it may only be used on a box that NumerosValidos has
// already let through.
double Numero(const comum::CaixaEntrada* campo) {
    return comum::NumeroBR(campo->Texto().trimmed());
}

// A pasted text can pass the key filter: a box that holds something other than a number is
// refused before anything is written, the focus on it.
bool NumerosValidos(QTabWidget* pasta, const QList<comum::CaixaEntrada*>& campos) {
    for (comum::CaixaEntrada* campo : campos) {
        const QString texto = campo->Texto().trimmed();
        bool ok = true;
        // An empty box counts as valid: ok keeps its starting true and the conversion is skipped.
        if (!texto.isEmpty()) comum::NumeroBR(texto, &ok);
        if (ok) continue;
        comum::MsgBox(QStringLiteral("Este campo aceita somente números."), comum::vb::Information,
                      QStringLiteral("Valor inválido"));
        // Page first, focus second: Pasta_Mudou has a focus rule of its own for page 0, and the
        // refused box has to win over it.
        pasta->setCurrentIndex(0);
        campo->setFocus();
        return false;
    }
    return true;
}

} // namespace

// Copies the screen into a plain struct, lets GravandoProduto or GravandoLinha decide, then leaves
// the screen as the returned situacao asks. The product page is looked at first, then the line
// panel; with neither visible nothing is saved. True comes back only for Gravado. False does not
// mean the record is still in edit, since a cancelled, deleted or altered record has gone back to
// browsing.
bool Catalogo::GravandoRegistro() {
    comum::Programa& p = comum::programa();
    comum::BancoDados& banco = janela_.banco();
    if (Visivel(janela_.Pasta())) {
        QList<comum::CaixaEntrada*> numeros{janela_.Text(7), janela_.Text(8), janela_.Text(9)};
        // The volume box is checked only for a composite product, and first, so it is also the
        // first to be refused.
        if (janela_.Composto()->isChecked()) numeros.prepend(janela_.Text(4));
        if (!NumerosValidos(janela_.Pasta(), numeros)) return false;
        ProdutoTela t;
        // Code 0 stands for a new product; a code other than 0 makes the save an alteration of
        // that product.
        t.codigo = p.EstaAlterando ? janela_.ProdutoAtual : 0;
        t.nome = janela_.ComboP()->Texto();
        t.linha = janela_.ComboL()->Texto();
        t.tipo = janela_.ComboT()->Texto().trimmed();
        t.unidade = janela_.ComboU()->Texto();
        t.composto = janela_.Composto()->isChecked();
        t.compostoAntigo = CompostoAntigo;
        // A product that is not composite gets 0 whatever box 4 still shows, because that text was
        // not checked above.
        t.volume = t.composto ? Numero(janela_.Text(4)) : 0.0;
        t.peso = Numero(janela_.Text(7));
        t.minimo = Numero(janela_.Text(8));
        t.estoque = Numero(janela_.Text(9));
        t.dataPrecos = comum::CDate(janela_.Text(3)->Texto().trimmed());
        t.dataCadastro = comum::CDate(janela_.Text(6)->Texto().trimmed());
        for (int i = 0; i < 7; ++i)
            t.precos[size_t(i)] = janela_.TextoC(i)->Valor();
        t.traco = janela_.Comb(5)->Texto();
        t.composicao = janela_.ComposicaoAtual;
        t.original = janela_.ComposicaoOriginal;
        if (t.codigo != 0) t.impressao = janela_.ImpressaoProduto;
        // Copied before the save because p refers to the shared program state, and the test after
        // the save must see the mode the save started in.
        const bool novo = p.EstaInserindo;
        const GravacaoProduto g = GravandoProduto(banco, t);
        switch (g.situacao) {
        case Situacao::Gravado:
            if (!g.unidadeNova.isEmpty() && janela_.ComboU()->Procura(g.unidadeNova) == 0)
                janela_.ComboU()->Adiciona(g.unidadeNova);
            // Only an insert renews these three values; altering an old product leaves them as the
            // last insert set them. They are read before Visualizando, while the boxes still hold
            // what was saved.
            if (novo) {
                UltimaLinha = janela_.ComboL()->Texto();
                UltimoTipo = janela_.ComboT()->Texto();
                UltimoComposto = janela_.Composto()->isChecked();
            }
            // Set before Visualizando, as in the other branches that change this code, so the
            // return to browsing already finds the saved product.
            CodigoProdutoAnterior = g.codigo;
            janela_.PrecosAtualizados = false;
            Visualizando();
            janela_.AtualizaBotao();
            return true;
        // CodigoProdutoAnterior is left alone here, unlike in the saved and deleted cases.
        case Situacao::Cancelado:
            Visualizando();
            return false;
        // The product no longer exists, so its code must not be kept as the one to go back to.
        case Situacao::Excluido:
            CodigoProdutoAnterior = 0;
            Visualizando();
            return false;
        case Situacao::Alterado:
            // Back to browsing on the product as the other PC left it.
            Visualizando();
            return false;
        case Situacao::Recusado:
            // The record stays in edit with what was typed.
            switch (g.foco) {
            case CampoProduto::Nome:
                janela_.Pasta()->setCurrentIndex(0);
                janela_.ComboP()->setFocus();
                break;
            case CampoProduto::Linha:
                janela_.Pasta()->setCurrentIndex(0);
                if (Visivel(janela_.ComboL())) janela_.ComboL()->setFocus();
                break;
            case CampoProduto::Unidade:
                janela_.Pasta()->setCurrentIndex(0);
                janela_.ComboU()->setFocus();
                break;
            // Only the page is turned here; the choice of the field is left to the focus rule of
            // Pasta_Mudou.
            case CampoProduto::Precos:
                janela_.Pasta()->setCurrentIndex(2);
                break;
            case CampoProduto::Composicao:
                janela_.Pasta()->setCurrentIndex(1);
                break;
            case CampoProduto::Nenhum:
                break;
            }
            return false;
        }
        return false;
    }
    // From here on it is the line panel's turn, with the same course as for a product: fill, save,
    // act on the result.
    if (!Visivel(janela_.Linhas())) return false;
    LinhaTela l;
    l.codigo = p.EstaAlterando ? janela_.LinhaAtual : 0;
    l.nome = janela_.TextoL(0)->Texto();
    l.nomeAnterior = NomeAnterior;
    l.tipo = janela_.ComboI()->Texto().trimmed();
    // The three rates go as typed, with no number check here. A rate that GravandoLinha refuses
    // comes back in g.foco, which picks the box for the focus below.
    l.lucroRef = janela_.TextoL(1)->Texto();
    l.imposto = janela_.TextoL(2)->Texto();
    l.perda = janela_.TextoL(3)->Texto();
    l.lucroRefAntigo = LucroRefAntigo;
    l.impostoAntigo = ImpostoAntigo;
    l.perdaAntiga = PerdaAntiga;
    l.dataCriacao = janela_.DataDuvavoza()->Data();
    if (l.codigo != 0) l.impressao = janela_.ImpressaoLinha;
    const bool novo = p.EstaInserindo;
    const GravacaoLinha g = GravandoLinha(banco, l);
    switch (g.situacao) {
    case Situacao::Gravado:
        if (novo) UltimoTipoLinha = janela_.ComboI()->Texto().trimmed();
        CodigoLinhaAnterior = g.codigo;
        janela_.PrecosAtualizados = false;
        Visualizando();
        janela_.AtualizaBotao();
        return true;
    case Situacao::Cancelado:
        // A cancel can name a line that already exists, and that line then becomes the one to go
        // back to. With 0 the earlier code stays.
        if (g.codigoExistente != 0) CodigoLinhaAnterior = g.codigoExistente;
        Visualizando();
        return false;
    case Situacao::Excluido:
        CodigoLinhaAnterior = 0;
        Visualizando();
        return false;
    case Situacao::Alterado:
        Visualizando();
        return false;
    case Situacao::Recusado:
        switch (g.foco) {
        case CampoLinha::Nome:
            if (Visivel(janela_.ComboLin())) janela_.ComboLin()->setFocus();
            break;
        case CampoLinha::LucroRef:
            janela_.TextoL(1)->setFocus();
            break;
        case CampoLinha::Imposto:
            janela_.TextoL(2)->setFocus();
            break;
        case CampoLinha::Perda:
            janela_.TextoL(3)->setFocus();
            break;
        case CampoLinha::Nenhum:
            break;
        }
        return false;
    }
    return false;
}

// The mode number set here is also the index of Dados, TotalPorModo, PosicaoModo and
// ContandoRegistros: 0 for products, 1 for lines. With neither panel visible nothing is deleted
// and the mode stays.
void Catalogo::Excluindo() {
    if (Visivel(janela_.Pasta())) {
        janela_.ModoTela = 0;
        ExcluindoProduto();
    } else if (Visivel(janela_.Linhas())) {
        janela_.ModoTela = 1;
        ExcluindoLinha();
    }
}

// Notes the code and position of the current product, has the free function of the same name
// delete it, then recounts and chooses the product to show. Code and position must be read before
// the delete, as the record is gone afterwards.
void Catalogo::ExcluindoProduto() {
    comum::BancoDados& banco = janela_.banco();
    const int total = janela_.TotalPorModo[0];
    qint64 codigo = 0;
    int posicao = 0;
    try {
        comum::Cursor& dados = janela_.Dados(0);
        // With an empty list, or a cursor off either end, codigo stays 0 and the free function is
        // still called, with the total beside it.
        if (total > 0 && !dados.EOF() && !dados.BOF()) {
            codigo = dados.inteiro(QStringLiteral("CodigoProduto"));
            posicao = dados.AbsolutePosition();
        }
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Erro ao Excluir"), e.descricao(), e.numero());
        return;
    }
    // The namespace is spelled out because the plain name would find this member. Any result but
    // Excluido leaves cursor, totals and screen as they were.
    if (produtos::ExcluindoProduto(banco, codigo, janela_.ComboT()->Texto(), total) != Exclusao::Excluido) return;
    // The product after it takes its place; after the last, the one before.
    janela_.AtualizandoListas = true;
    // The recount runs with AtualizandoListas up, which makes Pasta_Mudou return at once.
    const int resta = janela_.ContandoRegistros(0);
    janela_.TotalPorModo[0] = resta;
    janela_.AtualizandoListas = false;
    if (resta > 0) {
        comum::Cursor& dados = janela_.Dados(0);
        // Positions start at 0. Of 5 products, deleting position 2 leaves 4 and min(2, 3) stays on
        // 2, now the next product; deleting position 4 gives min(4, 3) = 3, the new last one.
        dados.setAbsolutePosition(std::min(posicao, resta - 1));
        janela_.ProdutoAtual = dados.inteiro(QStringLiteral("CodigoProduto"));
        janela_.OrdenarProdutos();
    } else {
        // With no product left, code and position go to 0 before the screen is redrawn from them.
        janela_.ProdutoAtual = 0;
        janela_.PosicaoModo[0] = 0;
    }
    janela_.MostrandoRegistro();
    janela_.MostrandoPosicao();
}

// Follows the same steps as ExcluindoProduto for the line list, but refreshes the product side
// too, so both totals match the database after the delete.
void Catalogo::ExcluindoLinha() {
    comum::BancoDados& banco = janela_.banco();
    const int total = janela_.TotalPorModo[1];
    qint64 codigo = 0;
    int posicao = 0;
    try {
        comum::Cursor& dados = janela_.Dados(1);
        if (total > 0 && !dados.EOF() && !dados.BOF()) {
            codigo = dados.inteiro(QStringLiteral("CodigoLinha"));
            posicao = dados.AbsolutePosition();
        }
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Erro ao Excluir"), e.descricao(), e.numero());
        return;
    }
    if (produtos::ExcluindoLinha(banco, codigo, janela_.TextoL(0)->Texto(), janela_.ComboI()->Texto(), total) !=
        Exclusao::Excluido)
        return;
    janela_.AtualizandoListas = true;
    janela_.TotalPorModo[0] = janela_.ContandoRegistros(0);
    // The product code is taken from wherever the recounted cursor stands, and is 0 when no
    // product remains, so a cursor without records is not read.
    janela_.ProdutoAtual = janela_.TotalPorModo[0] > 0 ? janela_.Dados(0).inteiro(QStringLiteral("CodigoProduto")) : 0;
    const int resta = janela_.ContandoRegistros(1);
    janela_.TotalPorModo[1] = resta;
    janela_.AtualizandoListas = false;
    if (resta > 0) {
        comum::Cursor& dados = janela_.Dados(1);
        const int nova = std::min(posicao, resta - 1);
        dados.setAbsolutePosition(nova);
        janela_.LinhaAtual = dados.inteiro(QStringLiteral("CodigoLinha"));
        // The cursor counts from 0 and PosicaoModo from 1. Deleting the last of 3 lines (position
        // 2) leaves 2, nova becomes min(2, 1) = 1 and the stored position is 2.
        janela_.PosicaoModo[1] = nova + 1;
    } else {
        janela_.LinhaAtual = 0;
        janela_.PosicaoModo[1] = 0;
    }
    janela_.MostrandoLinha();
    janela_.MostrandoPosicao();
}

} // namespace produtos
