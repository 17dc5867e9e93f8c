/*
 * Turns the texts of an item form into a checked item line and, later, into chart-of-accounts rows
 * and deliveries. Category paths split in two: product and input groups are answered from the
 * Linhas and Produtos tables, while other paths walk the chart level by level from root 1 or 2.
 * VerificaItem builds the line without writing; CriaContasDoItem then makes its chart rows and
 * gives an account item its code, which AjustaEntregas copies into a new delivery, so that order
 * matters. CriaContasDoProduto adds a catalogue item's two lower levels afterwards. Nothing is
 * kept between calls: state lives in the database and the lists passed in.
 */
#include "core/Itens.h"
#include "core/BancoDados.h"
#include "core/Entregas.h"
#include "core/LinhasEditaveis.h"
#include "core/PlanoContas.h"
#include "core/Transacao.h"
#include "core/VB.h"
#include <QSqlQuery>
#include <QVariant>
#include <cmath>

namespace pagar {

namespace {

constexpr int LarguraNome = 32;    // Nome of every chart level, NomeLinha, NomeProduto
constexpr int LarguraUnidade = 15; // Unidades.NomeUnidade

qint64 Raiz(bool venda) {
    return venda ? 1 : 2;
}

// A line's kind as the catalogue stores it (an empty flag is a product line).
const QString CondicaoInsumo = QStringLiteral("(CASE WHEN COALESCE(l.Insumo, 0) <> 0 THEN 1 ELSE 0 END) = ?");

QStringList Nomes(const QList<contas::ContaNivel>& contas) {
    QStringList r;
    for (const contas::ContaNivel& c : contas)
        r << c.Nome;
    return r;
}

// CondicaoInsumo reads the alias l and ends in a placeholder, so a query using it must name the
// table Linhas l and bind the 1 or 0 after its other values.
QStringList LinhasDoTipo(comum::BancoDados& banco, bool insumo) {
    QStringList r;
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT l.NomeLinha FROM Linhas l WHERE l.NomeLinha IS NOT NULL AND ") +
                                     CondicaoInsumo + QStringLiteral(" ORDER BY l.NomeLinha, l.CodigoLinha"),
                                 {insumo ? 1 : 0});
    while (q.next())
        r << q.value(0).toString();
    return r;
}

// The products of the first line of that name and kind; nullopt when no such line has a product.
std::optional<QStringList> ProdutosDaLinha(comum::BancoDados& banco, const QString& linha, bool insumo) {
    // The join skips lines without products. If two lines of the same name and kind have codes 4
    // and 9 and only 9 has products, 9 is taken. The nullopt that follows lets MudouNivel tell a
    // wrong or empty line from a list it can show.
    const QVariant codigo = banco.valor(QStringLiteral("SELECT l.CodigoLinha FROM Linhas l JOIN Produtos p ON "
                                                       "p.CodigoLinha = l.CodigoLinha WHERE l.NomeLinha = ? AND ") +
                                            CondicaoInsumo + QStringLiteral(" ORDER BY l.CodigoLinha LIMIT 1"),
                                        {linha, insumo ? 1 : 0});
    if (codigo.isNull()) return std::nullopt;
    QStringList r;
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT NomeProduto FROM Produtos WHERE CodigoLinha = ? AND "
                                                "NomeProduto IS NOT NULL ORDER BY NomeProduto, CodigoProduto"),
                                 {codigo});
    while (q.next())
        r << q.value(0).toString();
    return r;
}

// The chart code of each level of an account path, 0 from the first level not found.
qint64 CodigoDoCaminho(comum::BancoDados& banco, bool venda, const QStringList& nomes, int ate) {
    qint64 pai = Raiz(venda);
    for (int nivel = 1; nivel <= ate; ++nivel) {
        const std::optional<qint64> c = contas::AchaConta(banco, nivel, nomes.value(nivel - 1), pai);
        if (!c) return 0;
        pai = *c;
    }
    return pai;
}

// A parsed value that is infinite or not a number is refused too, so the product in ValorDoItem
// and the fields stored by VerificaItem start from finite numbers.
std::optional<double> Numero(const QString& texto) {
    bool ok = false;
    const double v = comum::NumeroBR(texto.trimmed(), &ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

QString TextoLongo(const QString& nome) {
    return QStringLiteral("O nome \"%1\" passa de %2 caracteres.\r\nEncurte-o para gravar o item.")
        .arg(nome)
        .arg(LarguraNome);
}

} // namespace

// insumo is written only when the result is true; callers that read it regardless must set it
// beforehand, as MudouNivel does.
bool GrupoDeProdutos(const QString& nivel1, const QString& nivel2, bool* insumo) {
    if (nivel1 != RaizCompra && nivel1 != RaizVenda) return false;
    const bool ehInsumo = nivel2 == GrupoInsumosCompra || nivel2 == GrupoInsumosVenda;
    const bool ehProduto = nivel2 == GrupoProdutosCompra || nivel2 == GrupoProdutosVenda;
    if (!ehInsumo && !ehProduto) return false;
    if (insumo) *insumo = ehInsumo;
    return true;
}

bool TravaVenda(const QString& nivel1, const QString& nivel2) {
    return nivel1 == RaizVenda && (nivel2 == GrupoProdutosVenda || nivel2 == GrupoInsumosVenda);
}

// CriaContasDoProduto uses this code directly as the parent of the line's account, without looking
// the group up by name.
qint64 GrupoFixo(const QString& nivel2) {
    if (nivel2 == GrupoProdutosVenda) return 1;
    if (nivel2 == GrupoInsumosVenda) return 2;
    if (nivel2 == GrupoInsumosCompra) return 16;
    if (nivel2 == GrupoProdutosCompra) return 17;
    return 0;
}

QStringList ListaNivel(comum::BancoDados& banco, bool venda, int nivel, const QStringList& acima) {
    if (nivel < 1 || nivel > 3) return {};
    bool insumo = false;
    // Level 1 has no group chosen yet, so it goes to the chart. From level 2 on, a product or
    // input path is answered by the catalogue, even if the chart has rows under the same group.
    if (nivel >= 2 && GrupoDeProdutos(acima.value(0), acima.value(1), &insumo)) {
        if (nivel == 2) return LinhasDoTipo(banco, insumo);
        return ProdutosDaLinha(banco, acima.value(2), insumo).value_or(QStringList{});
    }
    // Picker nivel lists the children of the account reached by nivel names: for 2, the level-1
    // and level-2 names are resolved in turn and the level-3 accounts under them are returned. No
    // code is ever looked for below a name that failed.
    const qint64 pai = CodigoDoCaminho(banco, venda, acima, nivel);
    if (pai == 0) return {};
    return Nomes(contas::FilhosDe(banco, nivel + 1, pai));
}

Escolha MudouNivel(comum::BancoDados& banco, bool venda, int caixa, const QStringList& textos) {
    Escolha e;
    bool insumo = false;
    const bool produto = GrupoDeProdutos(textos.value(0), textos.value(1), &insumo);
    switch (caixa) {
    case 0:
        e.MudaLista = true;
        e.Lista = ListaNivel(banco, venda, 1, textos);
        break;
    case 1:
        // Products and inputs are sold by the sales program only.
        if (venda && (textos.value(1) == GrupoProdutosVenda || textos.value(1) == GrupoInsumosVenda)) {
            e.Titulo = QStringLiteral("Venda de Produto ou Insumo");
            e.Mensagem = QStringLiteral("Para efetuar uma venda, utilize o módulo Orçamentos e Pedidos");
            break;
        }
        e.MudaLista = true;
        e.Lista = ListaNivel(banco, venda, 2, textos);
        break;
    case 2:
        // Set before the text is examined, so a blank line name or a line with no products still
        // replaces the product list, with an empty one.
        e.MudaLista = true;
        if (!produto) {
            e.Lista = ListaNivel(banco, venda, 3, textos);
        } else if (!textos.value(2).trimmed().isEmpty()) {
            const std::optional<QStringList> produtos = ProdutosDaLinha(banco, textos.value(2), insumo);
            if (produtos) {
                e.Lista = *produtos;
            } else {
                e.Titulo = QStringLiteral("Não existem produtos nesta linha");
                e.Mensagem = QStringLiteral("Não existem Produtos ou Linha de produto errada!");
            }
        }
        break;
    case 3:
        if (produto && !textos.value(3).trimmed().isEmpty()) {
            if (const std::optional<ProdutoAchado> p = AchaProduto(banco, textos.value(2), textos.value(3), insumo)) {
                e.Unidade = p->Unidade;
            } else {
                e.Titulo = QStringLiteral("Não existe este produto");
                e.Mensagem = QStringLiteral("O produto que está tentando digitar não existe!");
                // The fallback is the first product of the line in name order, or an empty text
                // when the line has none.
                e.Volta = ProdutosDaLinha(banco, textos.value(2), insumo).value_or(QStringList{}).value(0);
            }
        }
        break;
    default:
        break;
    }
    return e;
}

std::optional<ProdutoAchado> AchaProduto(comum::BancoDados& banco, const QString& linha, const QString& produto,
                                         bool insumo) {
    // The unit is read by a subselect rather than a join, so a product whose unit code matches no
    // row is still found, with a null that becomes an empty name.
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT p.CodigoProduto, (SELECT u.NomeUnidade FROM Unidades u WHERE u.CodigoUnidade = "
                       "p.Unidade ORDER BY u.CodigoUnidade LIMIT 1) FROM Produtos p JOIN Linhas l ON l.CodigoLinha = "
                       "p.CodigoLinha WHERE l.NomeLinha = ? AND p.NomeProduto = ? AND ") +
            CondicaoInsumo + QStringLiteral(" ORDER BY l.NomeLinha, p.NomeProduto, p.CodigoProduto LIMIT 1"),
        {linha, produto, insumo ? 1 : 0});
    if (!q.next()) return std::nullopt;
    return ProdutoAchado{q.value(0).toLongLong(), q.value(1).toString()};
}

UnidadeRegistrada RegistraUnidade(comum::BancoDados& banco, const QString& nome) {
    UnidadeRegistrada r;
    r.Nome = nome.trimmed();
    if (r.Nome.isEmpty()) return r;
    // Checked before the transaction opens, so a refusal takes no lock. Codigo stays 0, but Nome
    // already holds the trimmed text.
    if (r.Nome.size() > LarguraUnidade) {
        r.Titulo = QStringLiteral("Unidade muito longa");
        r.Mensagem = QStringLiteral("O nome da unidade pode ter no máximo %1 caracteres.").arg(LarguraUnidade);
        return r;
    }
    // Looked up and added under one write lock, so two PCs typing the same unit add it once.
    comum::Transacao t(banco);
    // The stored name is trimmed as well, so a row saved with spaces around it matches the typed
    // unit instead of gaining a twin.
    const QVariant achado = banco.valor(QStringLiteral("SELECT CodigoUnidade FROM Unidades WHERE TRIM(NomeUnidade) = ? "
                                                       "COLLATE PTBR ORDER BY CodigoUnidade LIMIT 1"),
                                        {r.Nome});
    if (!achado.isNull()) {
        r.Codigo = achado.toLongLong();
        return r;
    }
    banco.executa(QStringLiteral("INSERT INTO Unidades (NomeUnidade) VALUES (?)"), {r.Nome});
    // Must be read right after the insert and before any other one, as it is the code of the last
    // row added.
    r.Codigo = banco.ultimoCodigo();
    t.confirma();
    // Set after the commit, so a failure while saving does not announce a unit that was not added.
    r.Nova = true;
    return r;
}

int PodeGravarProd(const CamposItem& c) {
    // The array order is the field numbering itself: the index returned is used as
    // ResultadoItem::Campo, so moving an entry sends the focus to another box.
    const QString campos[] = {c.Nivel1, c.Nivel2, c.Nivel3, c.Nivel4, c.Unidade, c.PrecoUnit, c.Valor};
    for (int i = 0; i < 7; ++i)
        if (campos[i].trimmed().isEmpty()) return i;
    return -1;
}

// The product is taken in double and turned into money once, at the end: "2,5" by "10,00" gives
// 25,00.
std::optional<comum::Moeda> ValorDoItem(const QString& quantidade, const QString& precoUnit) {
    const std::optional<double> q = Numero(quantidade);
    const std::optional<double> p = Numero(precoUnit);
    if (!q || !p) return std::nullopt;
    return comum::Moeda::deDouble(*q * *p);
}

std::optional<QChar> FiltraTecla(QChar tecla, const QString& texto) {
    // Codes 0 to 13 include backspace, tab and Enter, which the box needs for editing and leaving.
    if (tecla.unicode() <= 13) return tecla;
    // The conversion comes before the comma test, so a point obeys the same limit: in "12" it
    // enters as ",", in "1,5" it is dropped. A minus sign is dropped too.
    if (tecla == QLatin1Char('.')) tecla = QLatin1Char(',');
    if (tecla >= QLatin1Char('0') && tecla <= QLatin1Char('9')) return tecla;
    if (tecla == QLatin1Char(',') && !texto.contains(QLatin1Char(','))) return tecla;
    return std::nullopt;
}

int ItemExistente(const LinhasItem& itens, const QString& nivel1, const QString& nivel2, const QString& nivel3,
                  const QString& nivel4) {
    // Field by field: joined texts would take "ab"+"c" for "a"+"bc".
    for (int i : itens.Vivas()) {
        const LinhaItem& l = itens[i];
        if (l.Nivel1 == nivel1 && l.Nivel2 == nivel2 && l.Nivel3 == nivel3 && l.NomeItem == nivel4) return i;
    }
    return 0;
}

ResultadoItem VerificaItem(comum::BancoDados& banco, bool venda, const CamposItem& campos, const LinhasItem& itens,
                           bool incluindo, qint64 codigoDocumento) {
    ResultadoItem r;
    // Fills the shared r and returns a copy with Ok still false. What was set earlier survives,
    // which is how Existente reaches the caller along with the refusal.
    auto recusa = [&r](int campo, const QString& titulo, const QString& mensagem) {
        r.Campo = campo;
        r.Titulo = titulo;
        r.Mensagem = mensagem;
        return r;
    };
    if (incluindo) {
        r.Existente = ItemExistente(itens, campos.Nivel1, campos.Nivel2, campos.Nivel3, campos.Nivel4);
        if (r.Existente)
            return recusa(-1, QStringLiteral("Item já existente na Lista"),
                          QStringLiteral("Este item já se encontra na Lista.\r\nRecomenda alterar o item existente. "));
    }
    const int vazio = PodeGravarProd(campos);
    if (vazio >= 0) return recusa(vazio, QStringLiteral("Gravar ou Cancelar"), comum::TextoFaltaCompletar());
    const QString niveis[] = {campos.Nivel1, campos.Nivel2, campos.Nivel3, campos.Nivel4};
    for (int i = 0; i < 4; ++i)
        if (niveis[i].size() > LarguraNome) return recusa(i, QStringLiteral("Nome muito longo"), TextoLongo(niveis[i]));
    // Tested only on a new item, so a line the sales program already put in the document can pass
    // these checks when edited.
    if (incluindo && venda && TravaVenda(campos.Nivel1, campos.Nivel2))
        return recusa(1, QStringLiteral("Venda de Produto ou Insumo"),
                      QStringLiteral("Para efetuar uma venda, utilize o módulo Orçamentos e Pedidos"));
    const QString unidade = campos.Unidade.trimmed();
    if (unidade.size() > LarguraUnidade)
        return recusa(4, QStringLiteral("Unidade muito longa"),
                      QStringLiteral("O nome da unidade pode ter no máximo %1 caracteres.").arg(LarguraUnidade));

    // PodeGravarProd lets a blank quantity through, so it is turned into 0 here; text that is
    // present but not a number is refused with field 7.
    const bool quantidadeVazia = campos.Quantidade.trimmed().isEmpty();
    const std::optional<double> quantidade = quantidadeVazia ? std::optional<double>(0) : Numero(campos.Quantidade);
    if (!quantidade)
        return recusa(7, QStringLiteral("Valor inválido"), QStringLiteral("A quantidade digitada não é um número."));
    const std::optional<double> preco = Numero(campos.PrecoUnit);
    if (!preco)
        return recusa(5, QStringLiteral("Valor inválido"),
                      QStringLiteral("O custo unitário digitado não é um número."));
    bool ok = false;
    // The amount is taken as typed and not recomputed from quantity and price, so a total adjusted
    // by hand is kept.
    const comum::Moeda valor = comum::MoedaBR(campos.Valor.trimmed(), &ok);
    if (!ok)
        return recusa(6, QStringLiteral("Valor inválido"), QStringLiteral("O custo total digitado não é um número."));

    LinhaItem& l = r.Item;
    bool insumo = false;
    l.Produto = GrupoDeProdutos(campos.Nivel1, campos.Nivel2, &insumo);
    if (l.Produto) {
        // The one database lookup of the checks comes after the text tests. The code it finds ties
        // the line to the product; an account item leaves CodigoItem for CriaContasDoItem to fill.
        const std::optional<ProdutoAchado> p = AchaProduto(banco, campos.Nivel3, campos.Nivel4, insumo);
        if (!p)
            return recusa(3, QStringLiteral("Não existe este produto"),
                          QStringLiteral("O produto que está tentando digitar não existe!"));
        l.CodigoItem = p->CodigoProduto;
    }
    l.NomeUnidade = unidade;
    l.Quantidade = *quantidade;
    l.PrecoUnit = *preco;
    l.Valor = valor;
    l.Entregue = campos.Entregue;
    l.Nivel1 = campos.Nivel1;
    l.Nivel2 = campos.Nivel2;
    l.Nivel3 = campos.Nivel3;
    l.NomeItem = campos.Nivel4;
    l.CodigoDocumento = codigoDocumento;
    r.Ok = true;
    return r;
}

ContasDoItem CriaContasDoItem(comum::BancoDados& banco, bool venda, LinhaItem& item) {
    ContasDoItem r;
    const QString nomes[] = {item.Nivel1, item.Nivel2, item.Nivel3, item.NomeItem};
    // A catalogue item stops at level 2 because its CodigoItem must remain the product's code, not
    // a chart code.
    const int ate = item.Produto ? 2 : 4;
    // A name the column cannot hold would leave the levels above it without the rest.
    for (int i = 0; i < ate; ++i)
        if (nomes[i].trimmed().isEmpty() || nomes[i].size() > LarguraNome) return r;
    comum::Transacao t(banco);
    qint64 pai = Raiz(venda);
    for (int nivel = 1; nivel <= ate; ++nivel) {
        const QString& nome = nomes[nivel - 1];
        // Looked up before creating only to know whether the row is new, for Nova. If level 1
        // exists and level 2 does not, only Nova[1] becomes true, and the new row hangs under the
        // level-1 code just found.
        const std::optional<qint64> achado = contas::AchaConta(banco, nivel, nome, pai);
        if (achado) {
            pai = *achado;
        } else {
            // Level 4 rows carry a product code, and 0 marks one with no catalogue product;
            // CriaContasDoProduto passes the real code there. The upper levels pass none.
            pai =
                contas::AchaOuCriaConta(banco, nivel, nome, pai, nivel == 4 ? std::optional<qint64>(0) : std::nullopt);
            r.Nova[nivel - 1] = true;
        }
        if (nivel == 2) r.ContaEscolhida = pai;
    }
    t.confirma();
    // After the loop pai is the level-4 code. It is assigned after the commit, so an exception
    // leaves the caller's item unchanged.
    if (!item.Produto) item.CodigoItem = pai;
    return r;
}

void CriaContasDoProduto(comum::BancoDados& banco, const LinhaItem& item) {
    if (!item.Produto || !GrupoDeProdutos(item.Nivel1, item.Nivel2)) return;
    const qint64 grupo = GrupoFixo(item.Nivel2);
    // Names wider than the column make the whole call do nothing, before the level-3 account is
    // added, so no account is left without its item.
    if (grupo == 0 || item.Nivel3.size() > LarguraNome || item.NomeItem.size() > LarguraNome) return;
    const qint64 conta = contas::AchaOuCriaConta(banco, 3, item.Nivel3, grupo);
    contas::AchaOuCriaConta(banco, 4, item.NomeItem, conta, item.CodigoItem);
}

int AjustaEntregas(LinhasEntrega& entregas, const LinhaItem& item, const QDate& hoje) {
    if (item.Entregue == 0) {
        for (int i : entregas.Vivas())
            if (EntregaDoItem(entregas[i], item)) entregas.Remove(i);
        return 0;
    }
    if (item.Entregue != 1) return 0;
    // The missing quantity is turned back into a delivered one so that EstadoDoItem decides
    // whether the item is complete. With Quantidade 10 and 6 missing it receives 4 of 10, and one
    // delivery of 6 is added; with 0 missing it receives 10 of 10.
    const double falta = FaltaEntregar(entregas, item);
    if (EstadoDoItem(item.Quantidade - falta, item.Quantidade) == 1) return 0;
    LinhaEntrega e;
    e.CodigoDocumento = item.CodigoDocumento;
    // The delivery is tied to the item by this code and the Produto flag, so an account item must
    // have its code from CriaContasDoItem before this runs.
    e.CodigoProduto = item.CodigoItem;
    e.DataEntrega = comum::Format(hoje, QStringLiteral("dd-mm-yyyy"));
    e.QdeEntregue = falta;
    e.Produto = item.Produto;
    e.Indice = entregas.ProximoIndice();
    return entregas.Adiciona(e);
}

} // namespace pagar
