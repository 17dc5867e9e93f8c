#include "Reserva.h"
#include "core/BancoDados.h"
#include "core/Servicos.h"
#include "core/Transacao.h"
#include "mixes/core/FatoresUnidade.h"
#include "mixes/core/TracoEmUso.h"
#include "products/core/ArvoreComposicao.h"
#include "products/core/EstoqueLivre.h"
#include <QSqlQuery>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

namespace vendas {

namespace {

AvisoReserva ProdutoNaoEncontrado() {
    return {QStringLiteral("Produto não encontrado"), QStringLiteral("Produto não encontrado"),
            comum::vb::OKOnly | comum::vb::Information};
}

// The row change's statement, by whether Fisico moves.
// Stored Null stock counts as 0, so a row never left blank by the catalog still adds up.
QString TextoMudanca(bool fisico) {
    const QString f = fisico ? QStringLiteral("(COALESCE(Fisico, 0) + ?)") : QStringLiteral("COALESCE(Fisico, 0)");
    const QString r = QStringLiteral("(COALESCE(Reservado, 0) + ?)");
    const QString disponivel = f + QStringLiteral(" - ") + r;
    QString sql = QStringLiteral("UPDATE Produtos SET ");
    if (fisico) sql += QStringLiteral("Fisico = ") + f + QStringLiteral(", ");
    sql += QStringLiteral("Reservado = ") + r + QStringLiteral(", Disponivel = ") + disponivel;
    sql += QStringLiteral(", SemDono = ") + produtos::SemDonoSql(QStringLiteral("Composto"), disponivel);
    return sql + QStringLiteral(" WHERE CodigoProduto = ?");
}

double Numero(const QVariant& v) {
    return v.isNull() ? 0 : v.toDouble();
}

// A material product with what its conversion needs.
struct Material {
    qint64 codigo = 0;
    QString nome;
    QVariant peso;
    bool temUnidade = false; // its Unidade names a Unidades row
    QString unidade;
};

// The material products of a variant, one statement for all eight: by code, or the first product
// of that name in table order (compared as the database compares text). A product that does not
// exist gives no row.
enum PapelMaterial { Cimento, AreiaFina, AreiaGrossa, Graudo1, Graudo2, Aditivo1, Aditivo2, MaoDeObra, Papeis };

using MateriaisLidos = std::array<std::optional<Material>, Papeis>;

MateriaisLidos LendoMateriais(comum::BancoDados& banco, const std::array<qint64, Papeis>& codigos) {
    static const QString sql = [] {
        QStringList papeis;
        for (int k = 0; k < Papeis; ++k) {
            const bool porNome = k == AreiaFina || k == AreiaGrossa || k == MaoDeObra;
            papeis << QStringLiteral("SELECT %1 AS k, %2 AS c")
                          .arg(k)
                          .arg(porNome
                                   ? QStringLiteral("(SELECT MIN(CodigoProduto) FROM Produtos WHERE NomeProduto = ?)")
                                   : QStringLiteral("?"));
        }
        return QStringLiteral("SELECT w.k, p.CodigoProduto, p.NomeProduto, p.Peso, u.CodigoUnidade, u.NomeUnidade "
                              "FROM (") +
               papeis.join(QStringLiteral(" UNION ALL ")) +
               QStringLiteral(") AS w INNER JOIN Produtos p ON p.CodigoProduto = w.c "
                              "LEFT JOIN Unidades u ON u.CodigoUnidade = p.Unidade");
    }();
    QVariantList valores;
    for (int k = 0; k < Papeis; ++k)
        valores << (k == AreiaFina     ? QVariant(QStringLiteral("Areia Fina"))
                    : k == AreiaGrossa ? QVariant(QStringLiteral("Areia Grossa"))
                    : k == MaoDeObra   ? QVariant(QStringLiteral("Mão-de-Obra"))
                                       : QVariant(codigos[size_t(k)] > 0 ? codigos[size_t(k)] : 0));
    MateriaisLidos r;
    QSqlQuery q = banco.consulta(sql, valores);
    while (q.next()) {
        Material m;
        m.codigo = q.value(1).toLongLong();
        m.nome = q.value(2).toString().trimmed();
        m.peso = q.value(3);
        m.temUnidade = !q.value(4).isNull();
        m.unidade = q.value(5).toString();
        r[size_t(q.value(0).toInt())] = m;
    }
    return r;
}

// One call's mix materials: the list and the warnings met.
class CalculoTraco {
public:
    CalculoTraco(QString feito, QString traco) : feito_(std::move(feito)), traco_(std::move(traco)) {}

    MateriaisTraco r;

    void entra(const Material& m, double q) { r.Materiais.append({m.codigo, m.nome, q}); }

    // Litres per m3 × V over the litres in one unit of the product; a unit without a factor, or an
    // apparent mass that the normalising or the factor would divide by and is missing, is warned.
    void agregado(const std::optional<Material>& m, double litrosPorM3, bool litrosDefinidos, const QVariant& aparente,
                  const QString& agregado, double volume) {
        if (!m) return;
        if (!litrosDefinidos) return avisa(*m, FaltaAparente(agregado));
        if (!m->temUnidade)
            return avisa(*m, QStringLiteral("a unidade não foi encontrada"), QStringLiteral("Unidade não encontrada"));
        const auto litros = tracos::LitrosPorUnidade(m->unidade, aparente);
        if (!litros) {
            if (tracos::LitrosPorUnidade(m->unidade, 1.0)) return avisa(*m, FaltaAparente(agregado));
            return avisa(*m, QStringLiteral("a unidade \"%1\" não tem fator de conversão para litros").arg(m->unidade));
        }
        entra(*m, litrosPorM3 * volume / *litros);
    }

    void cimento(const std::optional<Material>& m, double kgPorM3, double volume) {
        if (!m) return;
        // Units of cement are kilograms over the weight of one unit (a bag): the price-per-kg rule.
        const auto unidades = tracos::PrecoPorKg(kgPorM3 * volume, m->peso);
        if (!unidades) return avisa(*m, QStringLiteral("o produto não tem peso"));
        entra(*m, *unidades);
    }

private:
    static QString FaltaAparente(const QString& agregado) {
        return QStringLiteral("falta a massa unitária aparente do agregado %1 no traço").arg(agregado);
    }

    void avisa(const Material& m, const QString& motivo, const QString& titulo = {}) {
        r.Avisos.append(
            {QStringLiteral("O material \"%1\" do traço %2 não foi %3: %4.").arg(m.nome, traco_, feito_, motivo),
             titulo.isEmpty() ? QStringLiteral("Material não ") + feito_ : titulo,
             comum::vb::OKOnly | comum::vb::Exclamation});
    }

    QString feito_;
    QString traco_;
};

// A litre quantity per m3 that divides by an apparent mass: undefined when the mass is missing and
// there is something to divide.
struct Litros {
    double valor = 0;
    bool definido = true;
};
Litros Dividindo(double quantidade, double aparente) {
    if (aparente == 0) return {0, quantidade <= 0};
    return {quantidade / aparente, true};
}

} // namespace

bool MudancasEstoque::Muda(qint64 CodigoProduto, double DeltaFisico, double DeltaReservado) {
    const bool fisico = DeltaFisico != 0;
    QVariantList valores;
    for (int i = 0; i < 3; ++i) {
        if (fisico) valores << DeltaFisico;
        valores << DeltaReservado;
    }
    valores << CodigoProduto;
    std::optional<QSqlQuery>& q = preparadas_[fisico];
    // The first run goes through the database layer (its checks, its errors); later runs bind anew.
    if (!q) {
        q = banco_.consulta(TextoMudanca(fisico), valores);
    } else {
        for (int i = 0; i < valores.size(); ++i)
            q->bindValue(i, comum::BancoDados::paraBanco(valores.at(i)));
        if (!q->exec()) throw comum::BancoDados::erroDaConexao(banco_.nativo());
    }
    const int n = q->numRowsAffected();
    q->finish();
    return n > 0;
}

bool MudandoEstoque(comum::BancoDados& banco, qint64 CodigoProduto, double DeltaFisico, double DeltaReservado) {
    return MudancasEstoque(banco).Muda(CodigoProduto, DeltaFisico, DeltaReservado);
}

double KgCimentoPorM3(const QVariant& Volumetrico, double Cimento, double AparCim) {
    if (Volumetrico.isNull()) return 0;
    switch (Volumetrico.toInt()) {
    case 0:
        return Cimento;
    case 1:
    case 2:
        return Cimento * AparCim;
    default:
        return 0;
    }
}

// The in-use variant of a mix and its material products, as read once.
struct MateriaisDosTracos::Lido {
    QVariant tipo, aparMiu, aparGra;
    double aparCim = 0, cimento = 0, areiaFina = 0, areiaGrossa = 0, graudo1 = 0, graudo2 = 0, aditivo1 = 0,
           aditivo2 = 0, maoDeObra = 0;
    qint64 codCimento = 0, codGraudo1 = 0, codGraudo2 = 0, codAditivo1 = 0, codAditivo2 = 0;
    QString nome;
    MateriaisLidos lidos;
};

MateriaisDosTracos::MateriaisDosTracos(comum::BancoDados& banco) : banco_(banco) {}
MateriaisDosTracos::~MateriaisDosTracos() = default;

const MateriaisDosTracos::Lido* MateriaisDosTracos::le(qint64 CodigoTraco) {
    if (const auto achado = lidos_.find(CodigoTraco); achado != lidos_.end()) return achado->second.get();
    std::unique_ptr<Lido>& l = lidos_[CodigoTraco];
    // The variant in use as mixes/core defines it, the first in table order.
    QSqlQuery d = banco_.consulta(
        QStringLiteral("SELECT AparCim, AparMiu, AparGra, Volumetrico, Cimento, AreiaFina, AreiaGrossa, Graudo1, "
                       "Graudo2, AditivoQde1, AditivoQde2, MaodeObra, TracoCimentoCod, TracoGraudoCod1, "
                       "TracoGraudoCod2, TracoAditivoCod1, TracoAditivoCod2, NomeTraco FROM Deviro WHERE ") +
            QLatin1String(tracos::CondicaoEmUso) + QStringLiteral(" AND CodigoTraco = ? ORDER BY Codigo LIMIT 1"),
        {CodigoTraco});
    if (!d.next()) return nullptr;
    l = std::make_unique<Lido>();
    l->aparMiu = d.value(1);
    l->aparGra = d.value(2);
    l->aparCim = Numero(d.value(0));
    l->tipo = d.value(3);
    l->cimento = Numero(d.value(4));
    l->areiaFina = Numero(d.value(5));
    l->areiaGrossa = Numero(d.value(6));
    l->graudo1 = Numero(d.value(7));
    l->graudo2 = Numero(d.value(8));
    l->aditivo1 = Numero(d.value(9));
    l->aditivo2 = Numero(d.value(10));
    l->maoDeObra = Numero(d.value(11));
    l->codCimento = d.value(12).toLongLong();
    l->codGraudo1 = d.value(13).toLongLong();
    l->codGraudo2 = d.value(14).toLongLong();
    l->codAditivo1 = d.value(15).toLongLong();
    l->codAditivo2 = d.value(16).toLongLong();
    l->nome = d.value(17).toString().trimmed();
    d.finish();
    l->lidos = LendoMateriais(banco_, {l->codCimento, 0, 0, l->codGraudo1, l->codGraudo2, l->codAditivo1,
                                       l->codAditivo2, 0});
    return l.get();
}

MateriaisTraco MateriaisDosTracos::calcula(qint64 CodigoTraco, double Volume, const QString& Feito) {
    const MateriaisTraco naoEncontrado{
        false,
        {},
        {{QStringLiteral("Traço não encontrado!"), QStringLiteral("Traço não encontrado"),
          comum::vb::OKOnly | comum::vb::Information}}};
    if (CodigoTraco <= 0) return naoEncontrado;
    const Lido* l = le(CodigoTraco);
    if (!l) return naoEncontrado;
    const QVariant& aparMiu = l->aparMiu;
    const QVariant& aparGra = l->aparGra;
    const QVariant& tipo = l->tipo;
    const double cimento = l->cimento, areiaFina = l->areiaFina, areiaGrossa = l->areiaGrossa, graudo1 = l->graudo1,
                 graudo2 = l->graudo2, aditivo1 = l->aditivo1, aditivo2 = l->aditivo2, maoDeObra = l->maoDeObra;
    const qint64 codCimento = l->codCimento, codGraudo1 = l->codGraudo1, codGraudo2 = l->codGraudo2,
                 codAditivo1 = l->codAditivo1, codAditivo2 = l->codAditivo2;
    const QString& nome = l->nome;
    const MateriaisLidos& lidos = l->lidos;

    // Cement in kilograms, sands and aggregates in litres per m3; any other measure (or none)
    // takes none of the five.
    const int volumetrico = tipo.isNull() ? -1 : tipo.toInt();
    const double kgCimento = KgCimentoPorM3(tipo, cimento, l->aparCim);
    Litros fina, grossa, brita1, brita2;
    if (volumetrico == 0) {
        fina = Dividindo(areiaFina, Numero(aparMiu));
        grossa = Dividindo(areiaGrossa, Numero(aparMiu));
        brita1 = Dividindo(graudo1, Numero(aparGra));
        brita2 = Dividindo(graudo2, Numero(aparGra));
    } else if (volumetrico == 1 || volumetrico == 2) {
        fina = {areiaFina, true};
        grossa = {areiaGrossa, true};
        brita1 = {graudo1, true};
        brita2 = {graudo2, true};
    }
    // An undefined quantity goes on to its product, where the warning names it.
    const auto usado = [](const Litros& l) { return !l.definido || l.valor > 0; };

    CalculoTraco m(Feito, nome.isEmpty() ? QString::number(CodigoTraco) : QStringLiteral("\"%1\"").arg(nome));
    m.r.Encontrado = true;
    const QString miudo = QStringLiteral("miúdo"), graudo = QStringLiteral("graúdo");
    if (kgCimento > 0 && codCimento > 0) m.cimento(lidos[Cimento], kgCimento, Volume);
    if (usado(fina)) m.agregado(lidos[AreiaFina], fina.valor, fina.definido, aparMiu, miudo, Volume);
    if (usado(grossa)) m.agregado(lidos[AreiaGrossa], grossa.valor, grossa.definido, aparMiu, miudo, Volume);
    if (usado(brita1) && codGraudo1 > 0)
        m.agregado(lidos[Graudo1], brita1.valor, brita1.definido, aparGra, graudo, Volume);
    if (usado(brita2) && codGraudo2 > 0)
        m.agregado(lidos[Graudo2], brita2.valor, brita2.definido, aparGra, graudo, Volume);
    if (aditivo1 > 0 && codAditivo1 > 0 && lidos[Aditivo1]) m.entra(*lidos[Aditivo1], aditivo1 * Volume);
    if (aditivo2 > 0 && codAditivo2 > 0 && lidos[Aditivo2]) m.entra(*lidos[Aditivo2], aditivo2 * Volume);
    // Labour on every call, even at 0: its Disponivel is rewritten all the same.
    if (lidos[MaoDeObra]) m.entra(*lidos[MaoDeObra], maoDeObra * Volume);
    return m.r;
}

MateriaisTraco MateriaisDoTraco(comum::BancoDados& banco, qint64 CodigoTraco, double Volume, const QString& Feito) {
    return MateriaisDosTracos(banco).calcula(CodigoTraco, Volume, Feito);
}

namespace {

AvisosReserva MudandoMateriais(comum::BancoDados& banco, MudancasEstoque& mudancas, qint64 CodigoTraco, double Volume,
                               bool Flag) {
    const MateriaisTraco m =
        MateriaisDoTraco(banco, CodigoTraco, Volume, Flag ? QStringLiteral("liberado") : QStringLiteral("reservado"));
    for (const MaterialTraco& x : m.Materiais)
        mudancas.Muda(x.CodigoProduto, 0, Flag ? -x.Quantidade : x.Quantidade);
    return m.Avisos;
}

} // namespace

AvisosReserva ReservandoMateriaisTraco(comum::BancoDados& banco, qint64 CodigoTraco, double Volume, bool Flag) {
    comum::Transacao guarda(banco);
    MudancasEstoque mudancas(banco);
    const AvisosReserva avisos = MudandoMateriais(banco, mudancas, CodigoTraco, Volume, Flag);
    guarda.confirma();
    return avisos;
}

namespace {

// The reservation's walk; SoMateriais leaves out the product's own row and those of its composite
// parts, which a delivery takes out of stock with the product.
AvisosReserva ReservandoArvore(comum::BancoDados& banco, qint64 CodigoProduto, double Quantidade, bool Flag,
                               bool SoMateriais) {
    // The whole tree is read and checked for cycles before the first row changes.
    comum::Transacao guarda(banco);
    const produtos::Expansao arvore = produtos::ExpandeComposicao(banco, CodigoProduto, Quantidade);
    MudancasEstoque mudancas(banco);
    AvisosReserva avisos;
    for (size_t i = 0; i < arvore.size(); ++i) {
        const produtos::EntradaExpansao& e = arvore[i];
        if (!e.Encontrado) {
            avisos.append(ProdutoNaoEncontrado());
            continue;
        }
        const double q = e.Quantidade;
        // The mix materials before the product itself.
        if (e.Composto && e.CodigoTraco > 0 && e.Volume * q != 0)
            avisos += MudandoMateriais(banco, mudancas, e.CodigoTraco, e.Volume * q / 1000, Flag);
        if (SoMateriais && (i == 0 || e.Composto)) continue;
        mudancas.Muda(e.CodigoProduto, 0, Flag ? -q : q);
    }
    guarda.confirma();
    return avisos;
}

} // namespace

AvisosReserva ReservandoEstoque(comum::BancoDados& banco, qint64 CodigoProduto, double Quantidade, bool Flag) {
    return ReservandoArvore(banco, CodigoProduto, Quantidade, Flag, false);
}

AvisosReserva ServindoDoEstoque(comum::BancoDados& banco, qint64 CodigoProduto, double Quantidade, bool Flag) {
    return ReservandoArvore(banco, CodigoProduto, Quantidade, Flag, true);
}

AvisosReserva ReservandoComposicao(comum::BancoDados& banco, qint64 CodigoProduto, double Quantidade, bool Flag) {
    comum::Transacao guarda(banco);
    const produtos::Expansao arvore = produtos::ExpandeComposicao(banco, CodigoProduto, Quantidade);
    MudancasEstoque mudancas(banco);
    AvisosReserva avisos;
    for (const produtos::EntradaExpansao& e : arvore) {
        const double q = Flag ? -e.Quantidade : e.Quantidade;
        if (!e.Encontrado)
            avisos.append(ProdutoNaoEncontrado());
        else if (e.Composto)
            mudancas.Muda(e.CodigoProduto, q, q);
    }
    guarda.confirma();
    return avisos;
}

void MostraAvisosReserva(const AvisosReserva& avisos) {
    for (const AvisoReserva& a : avisos)
        comum::MsgBox(a.texto, a.estilo, a.titulo);
}

} // namespace vendas
