// The two browse rows, record and line moves, filtered browsing and the list requeries.
#include "Produtela.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/Erros.h"
#include "core/Listas.h"
#include "core/Procura.h"
#include "core/ProcuraProdutos.h"
#include "core/Servicos.h"
#include "core/Sons.h"
#include "ui/BotoesMovimento.h"
#include "ui/ProcurarFiltro.h"
#include <QComboBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <algorithm>

namespace produtos {

namespace {

// This connection's marks: another PC's search or report never changes the rows this filter shows.
const QString Marcado = comum::CondicaoMarcado(QStringLiteral("Produtos.CodigoProduto"));

// After a requery that lost the current record: the list stands on the record now at the old
// position (the last one when the list got shorter), so the counter and the record shown agree.
void VoltaAPosicao(comum::Cursor& c, int& posicao) {
    const int total = c.RecordCount();
    if (total <= 0) {
        posicao = 0;
        return;
    }
    // An old position of 12 in a list cut to 9 becomes 9, set as index 8; 0 is raised to 1. The
    // empty list is handled above because clamp needs its upper bound to be at least the lower.
    posicao = std::clamp(posicao, 1, total);
    c.setAbsolutePosition(posicao - 1);
}

} // namespace

// Has to run before the row methods below, which use movimento_ without testing it; only the two
// button getters and FiltroVisivel allow for its absence. A second call returns at once, so the
// signals are connected just once.
void Produtela::montaMovimento() {
    if (movimento_) return;
    QWidget* pai = Pasta() && Pasta()->parentWidget() ? Pasta()->parentWidget() : centralWidget();
    movimento_ =
        new comum::BotoesMovimento(pai, {QStringLiteral("primeiro registro"), QStringLiteral("registro anterior"),
                                         QStringLiteral("linha anterior"), QStringLiteral("próxima linha"),
                                         QStringLiteral("próximo registro"), QStringLiteral("último registro")});
    for (int i = 0; i < 6; ++i)
        movimento_->Movimento(i)->hide();
    connect(movimento_, &comum::BotoesMovimento::movimentoClicado, this, &Produtela::Movimento_Click);
    connect(movimento_, &comum::BotoesMovimento::filtroClicado, this, &Produtela::MoveFiltro_Click);
    connect(movimento_, &comum::BotoesMovimento::menuPedido, this, &Produtela::MenuBotao);
    // Each row remembers button 0 as the last one entered until the pointer enters another.
    movimento_->defineUltimoInicial(0);
    movimento_->defineHabilitacao({.desligaComPoucos = false, .umMarcadoSoVisivel = true});
    PosicaoFiltro = 0;
}

QPushButton* Produtela::Movimento(int i) const {
    return movimento_ ? movimento_->Movimento(i) : nullptr;
}

QPushButton* Produtela::MoveFiltro(int i) const {
    return movimento_ ? movimento_->MoveFiltro(i) : nullptr;
}

bool Produtela::FiltroVisivel() const {
    return movimento_ && movimento_->FiltroVisivel();
}

void Produtela::AjustandoBarras(QWidget* controle, bool jeito) {
    movimento_->AjustandoBarras(controle, jeito);
}

void Produtela::MoveFiltroVer(QWidget* controle, bool jeito) {
    movimento_->MoveFiltroVer(controle, jeito);
}

void Produtela::HabilitandoNavegacao(bool jeito) {
    movimento_->HabilitandoNavegacao(jeito);
}

// Buttons 0 to 5 are first, previous, previous line, next line, next and last. p is a reference
// into PosicaoModo, so writing it updates the counter that MostrandoPosicao reads. An unknown
// index returns without redrawing.
void Produtela::Movimento_Click(int indice) {
    comum::TocaSom(7);
    const int modo = ModoTela;
    const int N = TotalPorModo[size_t(modo)];
    if (N == 0 || !TemDados(modo)) return;
    int& p = PosicaoModo[size_t(modo)];
    comum::Cursor& c = Dados(modo);
    // A failed step is passed over: the record the list stands on is shown all the same.
    try {
        switch (indice) {
        case 0:
            c.MoveFirst();
            break;
        case 1:
            if (c.BOF()) {
                c.MoveFirst();
            } else {
                // Stepping back from the first record lands on BOF, where there is no record;
                // MoveFirst returns to it, so the button stops at the start. Case 4 does the same
                // at the other end.
                c.MovePrevious();
                if (c.BOF()) c.MoveFirst();
            }
            break;
        case 2:
        case 3: {
            // Jumps to the nearest record of another line; with none that way, to that end. The line
            // is told by its code: an input line and a product line may share a name, and a jump by
            // name would pass over the second one.
            const QString linha = QStringLiteral("Linhas.CodigoLinha");
            const qint64 codigo = c.inteiro(linha);
            const QVariantList codigoLinha{codigo};
            const QString outraLinha = QStringLiteral("Linhas.CodigoLinha <> ?");
            // Kept as text in CriterioProcura, with the code written in; the searches themselves
            // use outraLinha with the code bound to its parameter.
            CriterioProcura = QStringLiteral("Linhas.CodigoLinha <> ") + QString::number(codigo);
            if (indice == 2) {
                if (c.BOF()) {
                    c.FindFirst(outraLinha, codigoLinha);
                } else if (!c.FindPrevious(outraLinha, codigoLinha) && c.BOF()) {
                    c.FindFirst(outraLinha, codigoLinha);
                }
            } else {
                if (c.EOF()) {
                    c.FindLast(outraLinha, codigoLinha);
                } else if (!c.FindNext(outraLinha, codigoLinha) && c.EOF()) {
                    c.FindLast(outraLinha, codigoLinha);
                }
            }
            // BOF and EOF are tested first because no field can be read there. The same code again
            // means no other line was reached, so the jump goes to the end of the list. Example
            // for button 2: with line codes 5, 5, 8, 8 and the cursor on the fourth record, the
            // second is found and p becomes 2.
            if (c.BOF() || c.EOF() || c.inteiro(linha) == codigo) {
                if (indice == 2) {
                    c.MoveFirst();
                    p = 1;
                } else {
                    c.MoveLast();
                    p = N;
                }
                break;
            }
            p = c.AbsolutePosition() + 1;
            break;
        }
        case 4:
            if (c.EOF()) {
                c.MoveLast();
            } else {
                c.MoveNext();
                if (c.EOF()) c.MoveLast();
            }
            break;
        case 5:
            c.MoveLast();
            break;
        default:
            return;
        }
        if (indice != 2 && indice != 3) p = c.AbsolutePosition() + 1;
    } catch (const comum::ErroBanco&) {
    }
    if (modo == 0)
        MostrandoRegistro();
    else
        MostrandoLinha();
    MostrandoPosicao();
}

// Works on the product list alone, whatever ModoTela holds. q counts among the marked products and
// is kept by hand, since AbsolutePosition counts the whole list: the third marked product may be
// row 40, giving PosicaoFiltro 3 and PosicaoModo[0] 40.
void Produtela::MoveFiltro_Click(int indice) {
    comum::TocaSom(7);
    if (TotalPorModo[0] == 0 || !TemDados(0)) return;
    comum::Cursor& c = Dados(0);
    int q = PosicaoFiltro;
    CriterioProcura = QStringLiteral("Marca = True");
    try {
        switch (indice) {
        case 0:
            c.FindFirst(Marcado);
            q = 1;
            break;
        case 1:
            if (c.BOF())
                c.FindFirst(Marcado);
            else if (!c.FindPrevious(Marcado) && c.BOF())
                c.FindFirst(Marcado);
            // Held between 1 and Encontrados: with 7 found, going back from 1 stays at 1 and
            // forward from 7 stays at 7.
            q = q > 1 ? q - 1 : 1;
            break;
        case 2:
            // Leaves filtered browsing on the record now shown; q is unchanged, and the counter
            // below is drawn for the ordinary row again.
            MoveFiltroVer(Pasta(), false);
            AjustandoBarras(Pasta(), true);
            break;
        case 3:
            if (c.EOF())
                c.FindLast(Marcado);
            else if (!c.FindNext(Marcado) && c.EOF())
                c.FindLast(Marcado);
            q = q < Encontrados ? q + 1 : Encontrados;
            break;
        case 4:
            c.FindLast(Marcado);
            q = Encontrados;
            break;
        default:
            return;
        }
    } catch (const comum::ErroBanco&) {
    }
    // Stored after the catch: in cases 0, 1, 3 and 4 q changes only once the search has returned,
    // so a failed one keeps the old position.
    PosicaoFiltro = q;
    try {
        if (!c.BOF() && !c.EOF()) PosicaoModo[0] = c.AbsolutePosition() + 1;
    } catch (const comum::ErroBanco&) {
    }
    MostrandoRegistro();
    MostrandoPosicao();
}

void Produtela::Filtrando() {
    // The dialog is created once and found again by its object name, so OperadoresDoComposto
    // connects its signals only once.
    auto* procurar = findChild<comum::ProcurarFiltro*>(QStringLiteral("Procurar"), Qt::FindDirectChildrenOnly);
    if (!procurar) {
        procurar = new comum::ProcurarFiltro(this);
        procurar->setObjectName(QStringLiteral("Procurar"));
        OperadoresDoComposto(*procurar);
    }
    try {
        Encontrados = procurar->Abre(banco(), DefinicaoProcuraProdutos(), {});
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Filtrando"), e.descricao(), e.numero());
        Encontrados = -1;
        return;
    }
    // Stopping here leaves the ordinary row in place and the product cursor unmoved.
    if (Encontrados < 0 || !comum::AvisaEncontrados(Encontrados)) return;
    AjustandoBarras(Pasta(), false);
    MoveFiltroVer(Pasta(), true);
    CriterioProcura = QStringLiteral("Marca = True");
    PosicaoFiltro = 1;
    try {
        comum::Cursor& c = Dados(0);
        if (c.FindFirst(Marcado)) PosicaoModo[0] = c.AbsolutePosition() + 1;
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Filtrando"), e.descricao(), e.numero());
    }
    MostrandoRegistro();
    MostrandoPosicao();
}

void Produtela::OrdenarProdutos() {
    // TextoSQL only records the statement; the cursor takes its query from FonteProdutos(), so a
    // new order or column has to go there to reach the list.
    TextoSQL = QStringLiteral("SELECT Linhas.CodigoLinha, Linhas.NomeLinha, Linhas.Insumo, Produtos.* "
                              "FROM Linhas INNER JOIN Produtos ON Linhas.CodigoLinha = Produtos.CodigoLinha "
                              " ORDER BY Linhas.Insumo, Linhas.NomeLinha, Produtos.NomeProduto;");
    try {
        if (TemDados(0))
            Dados(0).Requery();
        else
            DefineDados(0, std::make_unique<comum::Cursor>(banco(), FonteProdutos()));
        comum::Cursor& c = Dados(0);
        // The product is sought by code, since its row number may have changed with the requery.
        if (c.FindFirst(QStringLiteral("Produtos.CodigoProduto = ?"), {ProdutoAtual})) {
            PosicaoModo[0] = c.AbsolutePosition() + 1;
        } else {
            comum::MsgBox(QStringLiteral("Não encontrei o Registro"));
            VoltaAPosicao(c, PosicaoModo[0]);
        }
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Ordenar Produtos"), e.descricao(), e.numero());
    }
}

// Follows the same steps as OrdenarProdutos, with LinhaAtual, index 1 and FonteLinhas().
void Produtela::OrdenarLinhas() {
    TextoSQL = QStringLiteral("SELECT * FROM Linhas ORDER BY Insumo, NomeLinha;");
    try {
        if (TemDados(1))
            Dados(1).Requery();
        else
            DefineDados(1, std::make_unique<comum::Cursor>(banco(), FonteLinhas()));
        comum::Cursor& c = Dados(1);
        if (c.FindFirst(QStringLiteral("CodigoLinha = ?"), {LinhaAtual})) {
            PosicaoModo[1] = c.AbsolutePosition() + 1;
        } else {
            comum::MsgBox(QStringLiteral("Não encontrei a Linha"));
            VoltaAPosicao(c, PosicaoModo[1]);
        }
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Ordenar Linhas"), e.descricao(), e.numero());
    }
}

void OperadoresDoComposto(comum::ProcurarFiltro& filtro) {
    for (int i = 0; i < 5; ++i) {
        QComboBox* campo = filtro.Campo(i);
        QComboBox* criterio = filtro.Criterio(i);
        // Captured by value, because the lambda is called again long after this loop turn has
        // ended.
        const auto ajusta = [campo, criterio] {
            auto* modelo = qobject_cast<QStandardItemModel*>(criterio->model());
            if (!modelo) return;
            const bool simNao = campo->currentText() == QLatin1String("Composto");
            const auto vale = [simNao](int k) {
                // Row k of the criterion list is taken to be the operator of value k, so the list
                // must keep the order of the Operador enum.
                return !simNao || k == int(comum::Operador::Contenha) || k == int(comum::Operador::IgualA);
            };
            for (int k = 0; k < modelo->rowCount(); ++k)
                if (QStandardItem* item = modelo->item(k)) item->setEnabled(vale(k));
            // A choice that has just become disabled would remain selected, so it is replaced by
            // IgualA, which is allowed for both kinds of field.
            if (criterio->currentIndex() >= 0 && !vale(criterio->currentIndex()))
                criterio->setCurrentIndex(int(comum::Operador::IgualA));
        };
        QObject::connect(campo, &QComboBox::currentIndexChanged, criterio, ajusta);
        // The signal comes only on a change, so this first call sets the rows for the field
        // already selected.
        ajusta();
    }
}

} // namespace produtos
