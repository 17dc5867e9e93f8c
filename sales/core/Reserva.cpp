#include "Reserva.h"
#include "core/BancoDados.h"
#include "core/Servicos.h"
#include "core/Transacao.h"
#include "mixes/core/FatoresUnidade.h"
#include "mixes/core/TracoEmUso.h"
#include "products/core/ArvoreComposicao.h"
#include <QSqlQuery>
#include <optional>

namespace vendas {

namespace {

AvisoReserva ProdutoNaoEncontrado() {
    return {QStringLiteral("Produto não encontrado"), QStringLiteral("Produto não encontrado"),
            comum::vb::OKOnly | comum::vb::Information};
}

// Stored Null stock counts as 0, so a row never left blank by the catalog still adds up.
const QString kFisico = QStringLiteral("COALESCE(Fisico, 0)");
const QString kReservado = QStringLiteral("COALESCE(Reservado, 0)");

// Reservado moves by the bound delta; Disponivel and SemDono follow from the same stored values.
void MudandoReservado(comum::BancoDados& banco, qint64 codigo, double delta) {
    const QString disponivel = kFisico + QStringLiteral(" - (") + kReservado + QStringLiteral(" + ?)");
    banco.executa(QStringLiteral("UPDATE Produtos SET Reservado = ") + kReservado +
                      QStringLiteral(" + ?, Disponivel = ") + disponivel +
                      QStringLiteral(", SemDono = CASE WHEN Composto <> 0 THEN MAX(") + disponivel +
                      QStringLiteral(", 0) ELSE 0 END WHERE CodigoProduto = ?"),
                  {delta, delta, delta, codigo});
}

// Fisico and Reservado move together; Disponivel is the difference of the two new values.
void MudandoFisicoReservado(comum::BancoDados& banco, qint64 codigo, double delta) {
    const QString disponivel =
        QStringLiteral("(") + kFisico + QStringLiteral(" + ?) - (") + kReservado + QStringLiteral(" + ?)");
    banco.executa(QStringLiteral("UPDATE Produtos SET Fisico = ") + kFisico + QStringLiteral(" + ?, Reservado = ") +
                      kReservado + QStringLiteral(" + ?, Disponivel = ") + disponivel +
                      QStringLiteral(", SemDono = CASE WHEN Composto <> 0 THEN MAX(") + disponivel +
                      QStringLiteral(", 0) ELSE 0 END WHERE CodigoProduto = ?"),
                  {delta, delta, delta, delta, delta, delta, codigo});
}

// A mix material: Reservado and Disponivel only; its SemDono is not the engine's to rewrite.
void MudandoMaterial(comum::BancoDados& banco, qint64 codigo, double delta) {
    banco.executa(QStringLiteral("UPDATE Produtos SET Reservado = ") + kReservado +
                      QStringLiteral(" + ?, Disponivel = ") + kFisico + QStringLiteral(" - (") + kReservado +
                      QStringLiteral(" + ?) WHERE CodigoProduto = ?"),
                  {delta, delta, codigo});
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

const QString kSelecaoMaterial =
    QStringLiteral("SELECT p.CodigoProduto, p.NomeProduto, p.Peso, u.CodigoUnidade, u.NomeUnidade "
                   "FROM Produtos p LEFT JOIN Unidades u ON u.CodigoUnidade = p.Unidade WHERE ");

std::optional<Material> LendoMaterial(QSqlQuery q) {
    if (!q.next()) return std::nullopt;
    Material m;
    m.codigo = q.value(0).toLongLong();
    m.nome = q.value(1).toString().trimmed();
    m.peso = q.value(2);
    m.temUnidade = !q.value(3).isNull();
    m.unidade = q.value(4).toString();
    return m;
}

std::optional<Material> MaterialPorCodigo(comum::BancoDados& banco, qint64 codigo) {
    if (codigo <= 0) return std::nullopt;
    return LendoMaterial(banco.consulta(kSelecaoMaterial + QStringLiteral("p.CodigoProduto = ? LIMIT 1"), {codigo}));
}

// The first product of that name in table order, compared as the database compares text.
std::optional<Material> MaterialPorNome(comum::BancoDados& banco, const QString& nome) {
    return LendoMaterial(banco.consulta(
        kSelecaoMaterial + QStringLiteral("p.NomeProduto = ? ORDER BY p.CodigoProduto LIMIT 1"), {nome}));
}

// One call's mix materials: the variant read, the warnings met.
class MateriaisTraco {
public:
    MateriaisTraco(comum::BancoDados& banco, bool flag, QString traco)
        : banco_(banco), flag_(flag), traco_(std::move(traco)) {}

    AvisosReserva avisos;

    void muda(const Material& m, double q) { MudandoMaterial(banco_, m.codigo, flag_ ? -q : q); }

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
        muda(*m, litrosPorM3 * volume / *litros);
    }

    void cimento(const std::optional<Material>& m, double kgPorM3, double volume) {
        if (!m) return;
        // Units of cement are kilograms over the weight of one unit (a bag): the price-per-kg rule.
        const auto unidades = tracos::PrecoPorKg(kgPorM3 * volume, m->peso);
        if (!unidades) return avisa(*m, QStringLiteral("o produto não tem peso"));
        muda(*m, *unidades);
    }

private:
    static QString FaltaAparente(const QString& agregado) {
        return QStringLiteral("falta a massa unitária aparente do agregado %1 no traço").arg(agregado);
    }

    void avisa(const Material& m, const QString& motivo, const QString& titulo = {}) {
        const QString feito = flag_ ? QStringLiteral("liberado") : QStringLiteral("reservado");
        avisos.append(
            {QStringLiteral("O material \"%1\" do traço %2 não foi %3: %4.").arg(m.nome, traco_, feito, motivo),
             titulo.isEmpty()
                 ? (flag_ ? QStringLiteral("Material não liberado") : QStringLiteral("Material não reservado"))
                 : titulo,
             comum::vb::OKOnly | comum::vb::Exclamation});
    }

    comum::BancoDados& banco_;
    bool flag_;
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

AvisosReserva ReservandoMateriaisTraco(comum::BancoDados& banco, qint64 CodigoTraco, double Volume, bool Flag) {
    const auto variante = tracos::TracoEmUso(banco, CodigoTraco);
    if (!variante)
        return {{QStringLiteral("Traço não encontrado!"), QStringLiteral("Traço não encontrado"),
                 comum::vb::OKOnly | comum::vb::Information}};
    QSqlQuery d = banco.consulta(
        QStringLiteral("SELECT AparCim, AparMiu, AparGra, Volumetrico, Cimento, AreiaFina, AreiaGrossa, Graudo1, "
                       "Graudo2, AditivoQde1, AditivoQde2, MaodeObra, TracoCimentoCod, TracoGraudoCod1, "
                       "TracoGraudoCod2, TracoAditivoCod1, TracoAditivoCod2 FROM Deviro WHERE Codigo = ?"),
        {variante->Codigo});
    if (!d.next()) return {};
    const QVariant aparMiu = d.value(1), aparGra = d.value(2);
    const double aparCim = Numero(d.value(0));
    const QVariant tipo = d.value(3);
    const double cimento = Numero(d.value(4)), areiaFina = Numero(d.value(5)), areiaGrossa = Numero(d.value(6)),
                 graudo1 = Numero(d.value(7)), graudo2 = Numero(d.value(8)), aditivo1 = Numero(d.value(9)),
                 aditivo2 = Numero(d.value(10)), maoDeObra = Numero(d.value(11));
    const qint64 codCimento = d.value(12).toLongLong(), codGraudo1 = d.value(13).toLongLong(),
                 codGraudo2 = d.value(14).toLongLong(), codAditivo1 = d.value(15).toLongLong(),
                 codAditivo2 = d.value(16).toLongLong();
    d.finish();

    // Cement in kilograms, sands and aggregates in litres per m3; any other measure (or none)
    // reserves none of the five.
    const int volumetrico = tipo.isNull() ? -1 : tipo.toInt();
    double kgCimento = 0;
    Litros fina, grossa, brita1, brita2;
    if (volumetrico == 0) {
        kgCimento = cimento;
        fina = Dividindo(areiaFina, Numero(aparMiu));
        grossa = Dividindo(areiaGrossa, Numero(aparMiu));
        brita1 = Dividindo(graudo1, Numero(aparGra));
        brita2 = Dividindo(graudo2, Numero(aparGra));
    } else if (volumetrico == 1 || volumetrico == 2) {
        kgCimento = cimento * aparCim;
        fina = {areiaFina, true};
        grossa = {areiaGrossa, true};
        brita1 = {graudo1, true};
        brita2 = {graudo2, true};
    }
    // An undefined quantity goes on to its product, where the warning names it.
    const auto aReservar = [](const Litros& l) { return !l.definido || l.valor > 0; };

    const QString nome = variante->NomeTraco.trimmed();
    MateriaisTraco m(banco, Flag, nome.isEmpty() ? QString::number(CodigoTraco) : QStringLiteral("\"%1\"").arg(nome));
    comum::Transacao guarda(banco);
    const QString miudo = QStringLiteral("miúdo"), graudo = QStringLiteral("graúdo");
    if (kgCimento > 0 && codCimento > 0) m.cimento(MaterialPorCodigo(banco, codCimento), kgCimento, Volume);
    if (aReservar(fina))
        m.agregado(MaterialPorNome(banco, QStringLiteral("Areia Fina")), fina.valor, fina.definido, aparMiu, miudo,
                   Volume);
    if (aReservar(grossa))
        m.agregado(MaterialPorNome(banco, QStringLiteral("Areia Grossa")), grossa.valor, grossa.definido, aparMiu,
                   miudo, Volume);
    if (aReservar(brita1) && codGraudo1 > 0)
        m.agregado(MaterialPorCodigo(banco, codGraudo1), brita1.valor, brita1.definido, aparGra, graudo, Volume);
    if (aReservar(brita2) && codGraudo2 > 0)
        m.agregado(MaterialPorCodigo(banco, codGraudo2), brita2.valor, brita2.definido, aparGra, graudo, Volume);
    if (aditivo1 > 0 && codAditivo1 > 0)
        if (const auto a = MaterialPorCodigo(banco, codAditivo1)) m.muda(*a, aditivo1 * Volume);
    if (aditivo2 > 0 && codAditivo2 > 0)
        if (const auto a = MaterialPorCodigo(banco, codAditivo2)) m.muda(*a, aditivo2 * Volume);
    // Labour on every call, even at 0: its Disponivel is rewritten all the same.
    if (const auto l = MaterialPorNome(banco, QStringLiteral("Mão-de-Obra"))) m.muda(*l, maoDeObra * Volume);
    guarda.confirma();
    return m.avisos;
}

AvisosReserva ReservandoEstoque(comum::BancoDados& banco, qint64 CodigoProduto, double Quantidade, bool Flag) {
    // The whole tree is read and checked for cycles before the first row changes.
    comum::Transacao guarda(banco);
    const produtos::Expansao arvore = produtos::ExpandeComposicao(banco, CodigoProduto, Quantidade);
    AvisosReserva avisos;
    for (const produtos::EntradaExpansao& e : arvore) {
        if (!e.Encontrado) {
            avisos.append(ProdutoNaoEncontrado());
            continue;
        }
        const double q = e.Quantidade;
        // The mix materials before the product itself.
        if (e.Composto && e.CodigoTraco > 0 && e.Volume * q != 0)
            avisos += ReservandoMateriaisTraco(banco, e.CodigoTraco, e.Volume * q / 1000, Flag);
        MudandoReservado(banco, e.CodigoProduto, Flag ? -q : q);
    }
    guarda.confirma();
    return avisos;
}

AvisosReserva ReservandoComposicao(comum::BancoDados& banco, qint64 CodigoProduto, double Quantidade, bool Flag) {
    comum::Transacao guarda(banco);
    const produtos::Expansao arvore = produtos::ExpandeComposicao(banco, CodigoProduto, Quantidade);
    AvisosReserva avisos;
    for (const produtos::EntradaExpansao& e : arvore) {
        if (!e.Encontrado)
            avisos.append(ProdutoNaoEncontrado());
        else if (e.Composto)
            MudandoFisicoReservado(banco, e.CodigoProduto, Flag ? -e.Quantidade : e.Quantidade);
    }
    guarda.confirma();
    return avisos;
}

void MostraAvisosReserva(const AvisosReserva& avisos) {
    for (const AvisoReserva& a : avisos)
        comum::MsgBox(a.texto, a.estilo, a.titulo);
}

} // namespace vendas
