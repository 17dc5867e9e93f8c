/*
 * Expands a product into its components, tests whether one product contains another, and orders
 * composite products so that parts come before wholes. The first two walks are written once
 * against Fonte, and the public functions choose the source: database queries level by level, or
 * the maps that GrafoComposicao loads when built. Ordem works on those maps alone, so
 * OrdemDependencia builds a graph and then asks it. Expansion refuses a cycle by throwing, while
 * the ordering returns cycles as data and the containment test steps over them.
 */
#include "ArvoreComposicao.h"
#include "core/BancoDados.h"
#include "core/Servicos.h"
#include <QSqlQuery>
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace produtos {

namespace {

struct InfoProduto {
    bool composto = false;
    bool insumo = false;
    qint64 traco = 0;
    double volume = 0;
    QString nome;
};

struct Componente {
    qint64 codigo = 0;
    double quantidade = 0;
};

using Produtos = std::unordered_map<qint64, InfoProduto>;
using Composicoes = std::unordered_map<qint64, std::vector<Componente>>;

// Where a walk reads its rows: the database one level at a time, or a graph read once.
class Fonte {
public:
    virtual ~Fonte() = default;
    // The products among `codigos` that exist.
    virtual void produtos(const std::vector<qint64>& codigos, Produtos& saida) = 0;
    // The Composicao rows of each of `pais`, in stored order, with what is known of the components.
    virtual void componentes(const std::vector<qint64>& pais, Composicoes& saida, Produtos& info) = 0;
};

// LeInfo reads these columns by position, so this order and its offsets must change together. A
// query that uses them has to name its tables p and l.
const QString kColunasProduto = QStringLiteral("p.CodigoProduto, p.NomeProduto, p.Composto, p.CodigoTraco, p.Volume, "
                                               "l.Insumo");

// `primeira` is the position of CodigoProduto in the row. It is 0 in the product queries and 3 in
// the component query, where the name is then column 4 and Insumo column 8. Nulls read as 0, false
// or an empty name.
InfoProduto LeInfo(const QSqlQuery& q, int primeira) {
    InfoProduto i;
    i.nome = q.value(primeira + 1).toString();
    i.composto = q.value(primeira + 2).toLongLong() != 0;
    i.traco = q.value(primeira + 3).toLongLong();
    i.volume = q.value(primeira + 4).toDouble();
    i.insumo = q.value(primeira + 5).toLongLong() != 0;
    return i;
}

class FonteBanco : public Fonte {
public:
    explicit FonteBanco(comum::BancoDados& banco) : banco_(banco) {}

    // A code without a row is simply absent from `saida`; that absence is how the walks recognise
    // a missing product.
    void produtos(const std::vector<qint64>& codigos, Produtos& saida) override {
        QSqlQuery q = banco_.consulta(QStringLiteral("SELECT ") + kColunasProduto +
                                          QStringLiteral(" FROM Produtos p LEFT JOIN Linhas l ON l.CodigoLinha = "
                                                         "p.CodigoLinha WHERE p.CodigoProduto IN "
                                                         "(SELECT value FROM json_each(?))"),
                                      {ListaJson(codigos)});
        while (q.next())
            saida[q.value(0).toLongLong()] = LeInfo(q, 0);
    }

    void componentes(const std::vector<qint64>& pais, Composicoes& saida, Produtos& info) override {
        // Composicao has no index on CodigoProduto: one scan per level, never one per entry.
        QSqlQuery q = banco_.consulta(QStringLiteral("SELECT c.CodigoProduto, c.ProdComponente, c.Quantidade, ") +
                                          kColunasProduto +
                                          QStringLiteral(" FROM Composicao c LEFT JOIN Produtos p ON p.CodigoProduto "
                                                         "= c.ProdComponente LEFT JOIN Linhas l ON l.CodigoLinha = "
                                                         "p.CodigoLinha WHERE c.CodigoProduto IN "
                                                         "(SELECT value FROM json_each(?)) ORDER BY c.rowid"),
                                      {ListaJson(pais)});
        while (q.next()) {
            const qint64 componente = q.value(1).toLongLong();
            saida[q.value(0).toLongLong()].push_back({componente, q.value(2).toDouble()});
            // Column 3 is null when the left join found no product. The component is still listed
            // under its parent but gets no info, so the expansion shows it as not found.
            if (!q.value(3).isNull()) info[componente] = LeInfo(q, 3);
        }
    }

private:
    comum::BancoDados& banco_;
};

} // namespace

// Codes 3 and 7 give [3,7]; an empty list gives [], which matches no row.
QString ListaJson(const std::vector<qint64>& codigos) {
    QString s = QStringLiteral("[");
    for (size_t i = 0; i < codigos.size(); ++i) {
        if (i) s += QLatin1Char(',');
        s += QString::number(codigos[i]);
    }
    return s + QLatin1Char(']');
}

struct GrafoComposicao::Dados {
    Produtos produtos;
    Composicoes composicoes;     // every Composicao row, by composite product
    std::vector<qint64> codigos; // the products, ascending
};

namespace {

class FonteGrafo : public Fonte {
public:
    explicit FonteGrafo(const GrafoComposicao::Dados& d) : d_(d) {}

    void produtos(const std::vector<qint64>& codigos, Produtos& saida) override {
        for (qint64 c : codigos)
            if (auto it = d_.produtos.find(c); it != d_.produtos.end()) saida[c] = it->second;
    }

    // Keeps to what FonteBanco does: a parent without rows gets no entry in `saida`, and a
    // component without a product gets none in `info`. The walks therefore behave the same over
    // either source.
    void componentes(const std::vector<qint64>& pais, Composicoes& saida, Produtos& info) override {
        for (qint64 pai : pais) {
            auto it = d_.composicoes.find(pai);
            if (it == d_.composicoes.end()) continue;
            saida[pai] = it->second;
            for (const Componente& c : it->second)
                if (auto p = d_.produtos.find(c.codigo); p != d_.produtos.end()) info[c.codigo] = p->second;
        }
    }

private:
    // Only a reference, so the graph must outlive the source; the member functions below create
    // one for a single call.
    const GrafoComposicao::Dados& d_;
};

// A code missing from `info` keeps the defaults, with Encontrado and Composto false, so the walk
// lists it but goes no deeper.
EntradaExpansao Entrada(qint64 codigo, double quantidade, const Produtos& info) {
    EntradaExpansao e;
    e.CodigoProduto = codigo;
    e.Quantidade = quantidade;
    if (auto it = info.find(codigo); it != info.end()) {
        e.Encontrado = true;
        e.Composto = it->second.composto;
        e.Insumo = it->second.insumo;
        e.CodigoTraco = it->second.traco;
        e.Volume = it->second.volume;
        e.NomeProduto = it->second.nome;
    }
    return e;
}

// The result list doubles as the queue: entries from `inicio` up to `fim` are the current level,
// and their components are appended behind them as the next. If product 1 takes two of product 2,
// and product 2 takes three of product 3, expanding 10 of product 1 gives quantities 10, 20 and 60
// at levels 0, 1 and 2.
Expansao Expande(Fonte& fonte, qint64 codigo, double quantidade) {
    Produtos info;
    fonte.produtos({codigo}, info);
    Expansao r;
    r.push_back(Entrada(codigo, quantidade, info));
    size_t inicio = 0;
    while (inicio < r.size()) {
        // Fixed before anything is appended, so the loops below stay within the current level
        // while the list grows.
        const size_t fim = r.size();
        std::vector<qint64> pais;
        // A composite that occurs several times in a level is read once; the second loop still
        // expands each occurrence with its own quantity.
        std::unordered_set<qint64> vistos;
        for (size_t i = inicio; i < fim; ++i)
            if (r[i].Composto && vistos.insert(r[i].CodigoProduto).second) pais.push_back(r[i].CodigoProduto);
        if (pais.empty()) break;
        Composicoes filhos;
        // `info` gathers over the levels, so a component's flags are known by the time Entrada
        // builds its entry.
        fonte.componentes(pais, filhos, info);
        for (size_t i = inicio; i < fim; ++i) {
            if (!r[i].Composto) continue;
            auto it = filhos.find(r[i].CodigoProduto);
            if (it == filhos.end()) continue;
            for (const Componente& c : it->second) {
                // Among its own ancestors (the parent included): the tree would never end.
                for (int a = int(i); a >= 0; a = r[size_t(a)].Pai)
                    if (r[size_t(a)].CodigoProduto == c.codigo)
                        throw ErroComposicao(ErroComposicao::Motivo::Circular, c.codigo, r[size_t(a)].NomeProduto);
                // Tested before each append, so the list never exceeds the limit. An acyclic tree
                // can reach it too: when every product lists the next one twice, level 18 alone
                // would need 262144 entries.
                if (r.size() >= size_t(LimiteExpansao))
                    throw ErroComposicao(ErroComposicao::Motivo::GrandeDemais, r[0].CodigoProduto, r[0].NomeProduto);
                // The parent is reached by index, not through a kept reference, because push_back
                // may move the whole list. Indices stay valid as entries are only appended, which
                // is also why Pai can be one.
                EntradaExpansao e = Entrada(c.codigo, r[i].Quantidade * c.quantidade, info);
                e.Nivel = r[i].Nivel + 1;
                e.Pai = int(i);
                r.push_back(std::move(e));
            }
        }
        inicio = fim;
    }
    return r;
}

// Unlike Expande, this visits each composite once, since neither quantities nor paths matter. The
// number of composites bounds the walk, so it needs no size limit.
bool Contem(Fonte& fonte, qint64 composto, qint64 procurado) {
    Produtos info;
    fonte.produtos({composto}, info);
    auto it = info.find(composto);
    if (it == info.end() || !it->second.composto) return false;
    std::unordered_set<qint64> vistos{composto};
    std::vector<qint64> nivel{composto};
    while (!nivel.empty()) {
        Composicoes filhos;
        fonte.componentes(nivel, filhos, info);
        std::vector<qint64> proximo;
        for (qint64 pai : nivel) {
            for (const Componente& c : filhos[pai]) {
                // Compared before the product is looked up, so the searched code is found even
                // when it is a simple product or has no Produtos row.
                if (c.codigo == procurado) return true;
                auto p = info.find(c.codigo);
                if (p != info.end() && p->second.composto && vistos.insert(c.codigo).second)
                    proximo.push_back(c.codigo);
            }
        }
        nivel = std::move(proximo);
    }
    return false;
}

// Puts a dot before every third digit from the right: 200000 has six digits, so one dot goes in at
// position 3 and gives 200.000. Expects zero or more, as a sign would be counted as a digit.
QString FormataInteiro(int n) {
    QString s = QString::number(n);
    for (qsizetype i = s.size() - 3; i > 0; i -= 3)
        s.insert(i, QLatin1Char('.'));
    return s;
}

} // namespace

ErroComposicao::ErroComposicao(Motivo motivo, qint64 produto, QString nome)
    : motivo_(motivo), produto_(produto), nome_(std::move(nome)) {
    // Built once and kept, because what() returns a pointer into it that must stay valid as long
    // as the exception does.
    utf8_ = texto().toUtf8();
}

QString ErroComposicao::texto() const {
    if (motivo_ == Motivo::Circular)
        return QStringLiteral("Composição circular: o produto %1 contém a si mesmo.").arg(nome_);
    // The two-argument arg() fills both places in one pass, so a product name that itself contains
    // %2 is left as it is.
    return QStringLiteral("Composição muito grande: o produto %1 passa de %2 itens em sua composição.")
        .arg(nome_, FormataInteiro(LimiteExpansao));
}

QString ErroComposicao::titulo() const {
    return motivo_ == Motivo::Circular ? TituloComposicaoCircular() : QStringLiteral("Composição muito grande");
}

void MostraErroComposicao(const ErroComposicao& erro) {
    comum::MsgBox(erro.texto(), comum::vb::Exclamation, erro.titulo());
}

Expansao ExpandeComposicao(comum::BancoDados& banco, qint64 codigo, double quantidade) {
    FonteBanco fonte(banco);
    return Expande(fonte, codigo, quantidade);
}

void ExpandeComposicao(comum::BancoDados& banco, qint64 codigo, double quantidade, const AcaoExpansao& acao) {
    for (const EntradaExpansao& e : ExpandeComposicao(banco, codigo, quantidade))
        acao(e);
}

bool ContemProduto(comum::BancoDados& banco, qint64 composto, qint64 procurado) {
    FonteBanco fonte(banco);
    return Contem(fonte, composto, procurado);
}

// The direction of the test matters: adding `componente` to the edited product closes a loop when
// `componente` already leads back to it. If 5 contains 8, putting 5 into 8 is refused, while
// putting 8 into 5 again is not. The equality test comes first and needs no query.
Circularidade ComponenteCircular(comum::BancoDados& banco, qint64 produtoEditado, qint64 componente) {
    if (produtoEditado == 0) return Circularidade::Nenhuma;
    if (componente == produtoEditado) return Circularidade::ProprioProduto;
    return ContemProduto(banco, componente, produtoEditado) ? Circularidade::ContemProduto : Circularidade::Nenhuma;
}

QString TextoComponenteCircular(Circularidade c, const QString& nomeComponente) {
    switch (c) {
    case Circularidade::ProprioProduto:
        return QStringLiteral("Um produto não pode ser componente de si mesmo!");
    case Circularidade::ContemProduto:
        return QStringLiteral("O componente %1 contém este produto em sua composição.").arg(nomeComponente);
    case Circularidade::Nenhuma:
        break;
    }
    return {};
}

QString TituloComposicaoCircular() {
    return QStringLiteral("Composição circular");
}

// The graph is dropped after this one use; a caller with more walks to do saves the second read by
// keeping its own.
OrdemComposicao OrdemDependencia(comum::BancoDados& banco) {
    return GrafoComposicao(banco).Ordem();
}

GrafoComposicao::GrafoComposicao(comum::BancoDados& banco) : d_(std::make_unique<Dados>()) {
    {
        QSqlQuery q = banco.consulta(QStringLiteral("SELECT ") + kColunasProduto +
                                     QStringLiteral(" FROM Produtos p LEFT JOIN Linhas l ON l.CodigoLinha = "
                                                    "p.CodigoLinha ORDER BY p.CodigoProduto"));
        while (q.next()) {
            const qint64 codigo = q.value(0).toLongLong();
            d_->produtos[codigo] = LeInfo(q, 0);
            d_->codigos.push_back(codigo);
        }
    }
    // Rowid order keeps each product's components in stored order, as FonteBanco returns them, so
    // both sources expand to the same sequence.
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT CodigoProduto, ProdComponente, Quantidade FROM Composicao ORDER BY rowid"));
    while (q.next())
        d_->composicoes[q.value(0).toLongLong()].push_back({q.value(1).toLongLong(), q.value(2).toDouble()});
}

// Defined here because Dados is complete only in this file, and unique_ptr needs the full type to
// destroy or replace it.
GrafoComposicao::~GrafoComposicao() = default;
// A graph that was moved from holds no data and must not be walked until it is assigned again.
GrafoComposicao::GrafoComposicao(GrafoComposicao&&) noexcept = default;
GrafoComposicao& GrafoComposicao::operator=(GrafoComposicao&&) noexcept = default;

Expansao GrafoComposicao::Expande(qint64 codigo, double quantidade) const {
    FonteGrafo fonte(*d_);
    // The namespace is spelled out because the plain name would find the member functions of this
    // class first.
    return produtos::Expande(fonte, codigo, quantidade);
}

void GrafoComposicao::Expande(qint64 codigo, double quantidade, const AcaoExpansao& acao) const {
    for (const EntradaExpansao& e : Expande(codigo, quantidade))
        acao(e);
}

bool GrafoComposicao::Contem(qint64 composto, qint64 procurado) const {
    FonteGrafo fonte(*d_);
    return produtos::Contem(fonte, composto, procurado);
}

// With 1 made of 2 and 3, and 3 made of 2, all composite, the order comes out as 2, 3, 1. If 2
// also listed 1, the three would reach one another: Ordem would stay empty and Ciclos would hold
// one group with 1, 2 and 3.
OrdemComposicao GrafoComposicao::Ordem() const {
    // Tarjan's strongly connected components over the composite products and their composite
    // components: a component is emitted only after everything it contains, so the emission order
    // is the pricing order, and a component of more than one product (or one holding itself) is a
    // cycle. Iterative, so a long chain cannot exhaust the stack.
    const Produtos& produtos = d_->produtos;
    // Missing and simple products are not nodes, so a row that points at one adds no edge.
    auto composto = [&](qint64 c) {
        auto it = produtos.find(c);
        return it != produtos.end() && it->second.composto;
    };
    std::unordered_map<qint64, std::vector<qint64>> arestas;
    for (qint64 c : d_->codigos) {
        if (!composto(c)) continue;
        auto& a = arestas[c];
        if (auto it = d_->composicoes.find(c); it != d_->composicoes.end())
            for (const Componente& k : it->second)
                if (composto(k.codigo)) a.push_back(k.codigo);
    }
    // `indice` is the order of first visit, -1 until then. `menor` is the lowest index found
    // reachable through products still on `pilha`. `naPilha` stays true until the product's group
    // is taken off.
    struct Marca {
        int indice = -1;
        int menor = 0;
        bool naPilha = false;
    };
    std::unordered_map<qint64, Marca> marcas;
    std::vector<qint64> pilha;
    int contador = 0;
    OrdemComposicao r;
    // One suspended visit, in place of a recursive call's frame: the product and the next of its
    // edges to follow.
    struct Quadro {
        qint64 no;
        size_t proxima;
    };
    // Roots are taken from the ascending list, not from a hash map, so equal data gives an equal
    // order.
    for (qint64 raiz : d_->codigos) {
        if (!composto(raiz) || marcas[raiz].indice >= 0) continue;
        std::vector<Quadro> chamadas{{raiz, 0}};
        marcas[raiz] = {contador, contador, true};
        ++contador;
        pilha.push_back(raiz);
        while (!chamadas.empty()) {
            Quadro& f = chamadas.back();
            const auto& saidas = arestas[f.no];
            if (f.proxima < saidas.size()) {
                // The position advances before the descent, so this visit resumes at the following
                // edge.
                const qint64 w = saidas[f.proxima++];
                Marca& mw = marcas[w];
                if (mw.indice < 0) {
                    mw = {contador, contador, true};
                    ++contador;
                    pilha.push_back(w);
                    // This may move the frames and leave `f` dangling; the next pass fetches the
                    // top frame afresh.
                    chamadas.push_back({w, 0});
                } else if (mw.naPilha) {
                    // Only a product still on `pilha` may lower the mark. One already taken off
                    // belongs to a finished group, and counting it would keep this product from
                    // closing its own.
                    Marca& mv = marcas[f.no];
                    mv.menor = std::min(mv.menor, mw.indice);
                }
                continue;
            }
            const qint64 v = f.no;
            chamadas.pop_back();
            const Marca mv = marcas[v];
            // The step a recursive version would take on return: the parent inherits the lowest
            // index its component reached.
            if (!chamadas.empty()) {
                Marca& mp = marcas[chamadas.back().no];
                mp.menor = std::min(mp.menor, mv.menor);
            }
            // Only the first-visited product of a group keeps `menor` equal to `indice`. The
            // others stay on `pilha` until that one finishes and takes them all off together.
            if (mv.menor != mv.indice) continue;
            std::vector<qint64> grupo;
            qint64 w;
            do {
                w = pilha.back();
                pilha.pop_back();
                marcas[w].naPilha = false;
                grupo.push_back(w);
            } while (w != v);
            const auto& proprias = arestas[v];
            // A group of one is a cycle only if the product lists itself, which the group's size
            // cannot show.
            const bool ciclo = grupo.size() > 1 || std::find(proprias.begin(), proprias.end(), v) != proprias.end();
            if (!ciclo) {
                r.Ordem.push_back(v);
                continue;
            }
            std::sort(grupo.begin(), grupo.end());
            std::vector<ProdutoEmCiclo> nomes;
            // at() finds each name, since only products that passed `composto` were ever put on
            // the stack.
            for (qint64 c : grupo)
                nomes.push_back({c, produtos.at(c).nome});
            r.Ciclos.push_back(std::move(nomes));
        }
    }
    return r;
}

} // namespace produtos
