#include "LivroCaixa.h"
#include "accounts/core/PlanoContas.h"
#include "core/BancoDados.h"
#include "core/Procura.h"
#include "core/Transacao.h"
#include "core/VB.h"
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <mutex>
#include <sqlite3.h>

namespace caixa {

namespace {

using comum::Moeda;

// Valor is a DOUBLE column; each amount becomes ten-thousandths before it is summed.
const QString DezMilesimos = QStringLiteral("CAST(ROUND(COALESCE(Valor, 0) * 10000) AS INTEGER)");

QString OndeVisao(Visao visao, const QString& juncao) {
    const QString f = FiltroVisao(visao);
    return f.isEmpty() ? QString() : juncao + f;
}

Moeda ValorDoBanco(const QVariant& v) {
    return v.isNull() ? Moeda() : Moeda::deDouble(v.toDouble());
}

// What was before a day is most of the book on a late day, and years of entries make it slow to
// read again at every step. Each connection keeps the last day it asked under each view: the next
// day asked reads only the entries in between. A marker holds while nothing was written, by this
// connection (its change count) or another one (the file's data version).
struct Marco {
    qint64 mudancas = -1;
    qint64 versao = -1;
    QString dia;                     // as stored; empty: none kept
    qint64 entradas = 0, saidas = 0; // sums: ten-thousandths of the entries strictly before `dia`
    int diasAte = 0;                 // days: distinct entry days up to and including `dia`
    int totalDias = -1;              // days: every distinct entry day; -1 not read
};

enum class TipoMarco { Somas, Dias };

struct Marcos {
    std::mutex trava;
    QHash<QString, Marco> porChave;
};

Marcos& marcos() {
    static Marcos m;
    return m;
}

QString ChaveMarco(comum::BancoDados& banco, Visao visao, TipoMarco tipo) {
    return banco.conexao().connectionName() + QLatin1Char('/') + QString::number(int(visao)) + QLatin1Char('/') +
           QString::number(int(tipo));
}

// The marker of the connection, view and kind; an empty one when the data changed since it was kept.
Marco MarcoValido(comum::BancoDados& banco, Visao visao, TipoMarco tipo) {
    const qint64 mudancas = banco.nativo() ? qint64(sqlite3_total_changes64(banco.nativo())) : -1;
    const qint64 versao = banco.valor(QStringLiteral("PRAGMA data_version")).toLongLong();
    Marcos& m = marcos();
    std::lock_guard<std::mutex> g(m.trava);
    const Marco k = m.porChave.value(ChaveMarco(banco, visao, tipo));
    if (mudancas < 0 || k.mudancas != mudancas || k.versao != versao) {
        Marco novo;
        novo.mudancas = mudancas;
        novo.versao = versao;
        return novo;
    }
    return k;
}

void GuardaMarco(comum::BancoDados& banco, Visao visao, TipoMarco tipo, const Marco& k) {
    Marcos& m = marcos();
    std::lock_guard<std::mutex> g(m.trava);
    m.porChave.insert(ChaveMarco(banco, visao, tipo), k);
}

// The distinct entry days of the view after `depois` (null: from the first) up to and including
// `ate` (null: to the last). The index on Data is walked one day at a time: a seek per day instead
// of reading every entry of ten years.
int ContaDias(comum::BancoDados& banco, Visao visao, const QVariant& depois, const QVariant& ate) {
    const QString onde = OndeVisao(visao, QStringLiteral(" AND "));
    QVariantList p;
    QString primeiro = QStringLiteral("Data IS NOT NULL");
    if (!depois.isNull()) {
        primeiro = QStringLiteral("Data > ?");
        p << depois;
    }
    QString limite, fim;
    if (!ate.isNull()) {
        limite = QStringLiteral(" AND d.x < ?");
        fim = QStringLiteral(" WHERE x <= ?");
        p << ate << ate;
    }
    return banco
        .valor(QStringLiteral("WITH RECURSIVE d(x) AS (SELECT MIN(Data) FROM Ordalim WHERE %1%2 UNION ALL "
                              "SELECT (SELECT MIN(Data) FROM Ordalim WHERE Data > d.x%2) FROM d "
                              "WHERE d.x IS NOT NULL%3) SELECT COUNT(x) FROM d%4")
                   .arg(primeiro, onde, limite, fim),
               p)
        .toInt();
}

bool NaVisao(Visao visao, bool entrada) {
    return visao == Visao::Todos || (visao == Visao::Entradas) == entrada;
}

// What one entry adds to the markers: its day as stored and its ten-thousandths, as the sums read them.
struct Pegada {
    QString dia; // empty: no date, counted nowhere
    bool entrada = true;
    qint64 valor = 0;
};

// Whether a day holds a receipt and a payment.
struct Presenca {
    bool entrada = false, saida = false;
    bool na(Visao visao) const {
        return visao == Visao::Todos ? entrada || saida : visao == Visao::Entradas ? entrada : saida;
    }
};

Presenca PresencaNoDia(comum::BancoDados& banco, const QString& dia) {
    QSqlQuery q =
        banco.consulta(QStringLiteral("SELECT EXISTS (SELECT 1 FROM Ordalim WHERE Data = ? AND Entrada <> 0), "
                                      "EXISTS (SELECT 1 FROM Ordalim WHERE Data = ? AND Entrada = 0)"),
                       {dia, dia});
    Presenca p;
    if (q.next()) {
        p.entrada = q.value(0).toInt() != 0;
        p.saida = q.value(1).toInt() != 0;
    }
    return p;
}

// A write of one entry by this connection, in its own transaction: the markers that held before it
// are moved by the entry's old and new footprint, so the next day drawn does not read the book again.
// They are kept only once the transaction commits; any other change in between drops them as before.
class PassoDosMarcos {
public:
    // Right after the transaction began. Inside another command's transaction the markers are left
    // to be dropped: that one may still roll back.
    PassoDosMarcos(comum::BancoDados& banco, bool externa) : banco_(banco) {
        if (!externa || !banco.nativo()) return;
        mudancas_ = qint64(sqlite3_total_changes64(banco.nativo()));
        versao_ = banco.valor(QStringLiteral("PRAGMA data_version")).toLongLong();
        ativo_ = true;
    }

    // The entry as it is before the write (nothing for a new one), and the day it will have.
    void antes(qint64 codigo, const QVariant& diaNovo) {
        if (!ativo_) return;
        if (codigo > 0) {
            antigo_ = le(codigo);
            if (!ativo_) return;
        }
        for (const QString& d : {antigo_ ? antigo_->dia : QString(), diaNovo.isNull() ? QString() : diaNovo.toString()})
            if (!d.isEmpty() && !dias_.contains(d)) {
                dias_.append(d);
                antes_.append(PresencaNoDia(banco_, d));
            }
    }

    // After the write (and anything else the command writes), before the commit.
    void depois(qint64 codigoNovo) {
        if (!ativo_) return;
        if (codigoNovo > 0) {
            novo_ = le(codigoNovo);
            if (!ativo_) return;
            if (novo_ && !novo_->dia.isEmpty() && !dias_.contains(novo_->dia)) {
                ativo_ = false; // a day stored otherwise than asked: nothing to step from
                return;
            }
        }
        QList<Presenca> depois;
        for (const QString& d : dias_)
            depois.append(PresencaNoDia(banco_, d));
        const qint64 mudancas = qint64(sqlite3_total_changes64(banco_.nativo()));
        const QString conexao = banco_.conexao().connectionName() + QLatin1Char('/');
        Marcos& m = marcos();
        std::lock_guard<std::mutex> g(m.trava);
        for (auto it = m.porChave.cbegin(); it != m.porChave.cend(); ++it) {
            if (!it.key().startsWith(conexao)) continue;
            Marco k = it.value();
            if (k.mudancas != mudancas_ || k.versao != versao_ || k.mudancas < 0) continue;
            const QStringList partes = it.key().mid(conexao.size()).split(QLatin1Char('/'));
            if (partes.size() != 2) continue;
            const Visao visao = Visao(partes.at(0).toInt());
            if (TipoMarco(partes.at(1).toInt()) == TipoMarco::Somas) {
                if (!k.dia.isEmpty()) {
                    soma(k, visao, antigo_, -1);
                    soma(k, visao, novo_, 1);
                }
            } else {
                for (int i = 0; i < dias_.size(); ++i) {
                    const int delta = int(depois.at(i).na(visao)) - int(antes_.at(i).na(visao));
                    if (k.totalDias >= 0) k.totalDias += delta;
                    if (!k.dia.isEmpty() && dias_.at(i) <= k.dia) k.diasAte += delta;
                }
            }
            k.mudancas = mudancas;
            passados_.insert(it.key(), k);
        }
    }

    // After the commit: the stepped markers replace the ones they came from.
    void confirmado() {
        if (!ativo_) return;
        Marcos& m = marcos();
        std::lock_guard<std::mutex> g(m.trava);
        for (auto it = passados_.cbegin(); it != passados_.cend(); ++it)
            m.porChave.insert(it.key(), it.value());
    }

private:
    std::optional<Pegada> le(qint64 codigo) {
        QSqlQuery q = banco_.consulta(QStringLiteral("SELECT Data, typeof(Data), Entrada <> 0, %1 FROM Ordalim "
                                                     "WHERE Codigo = ?")
                                          .arg(DezMilesimos),
                                      {codigo});
        if (!q.next()) return std::nullopt;
        const QString tipo = q.value(1).toString();
        // The markers compare days as text: a date kept in another form is left to a fresh read.
        if (tipo != QLatin1String("text") && tipo != QLatin1String("null")) {
            ativo_ = false;
            return std::nullopt;
        }
        Pegada p;
        p.dia = q.value(0).isNull() ? QString() : q.value(0).toString();
        p.entrada = q.value(2).toInt() != 0;
        p.valor = q.value(3).toLongLong();
        return p;
    }

    static void soma(Marco& k, Visao visao, const std::optional<Pegada>& p, int sinal) {
        if (!p || p->dia.isEmpty() || !(p->dia < k.dia) || !NaVisao(visao, p->entrada)) return;
        (p->entrada ? k.entradas : k.saidas) += sinal * p->valor;
    }

    comum::BancoDados& banco_;
    bool ativo_ = false;
    qint64 mudancas_ = -1, versao_ = -1;
    std::optional<Pegada> antigo_, novo_;
    QStringList dias_;
    QList<Presenca> antes_;
    QHash<QString, Marco> passados_;
};

} // namespace

Visao VisaoDoId(const QString& id) {
    if (id == QLatin1String("ID_Entradas")) return Visao::Entradas;
    if (id == QLatin1String("ID_Saidas")) return Visao::Saidas;
    return Visao::Todos;
}

QString IdDaVisao(Visao visao) {
    switch (visao) {
    case Visao::Entradas:
        return QStringLiteral("ID_Entradas");
    case Visao::Saidas:
        return QStringLiteral("ID_Saidas");
    case Visao::Todos:
        break;
    }
    return QStringLiteral("ID_Todos");
}

QString FiltroVisao(Visao visao) {
    switch (visao) {
    case Visao::Entradas:
        return QStringLiteral("Entrada <> 0");
    case Visao::Saidas:
        return QStringLiteral("Entrada = 0");
    case Visao::Todos:
        break;
    }
    return {};
}

QString ConsultaVisao(Visao visao) {
    return QStringLiteral("SELECT * FROM Ordalim%1 ORDER BY Data, Codigo")
        .arg(OndeVisao(visao, QStringLiteral(" WHERE ")));
}

const comum::FormaDocumento& FormaLancamento() {
    static const comum::FormaDocumento forma{QStringLiteral("Ordalim"),
                                             QStringLiteral("Codigo"),
                                             {},
                                             {QStringLiteral("Codigo"), QStringLiteral("Categoria"),
                                              QStringLiteral("Historico"), QStringLiteral("Entrada"),
                                              QStringLiteral("Valor"), QStringLiteral("Data")}};
    return forma;
}

std::optional<Lancamento> LeLancamento(comum::BancoDados& banco, qint64 codigo) {
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT %1 FROM Ordalim WHERE Codigo = ?")
                                     .arg(FormaLancamento().colunas.join(QStringLiteral(", "))),
                                 {codigo});
    if (!q.next()) return std::nullopt;
    Lancamento l;
    l.Codigo = q.value(0).toLongLong();
    l.Categoria = q.value(1).toLongLong();
    l.Historico = q.value(2).toString();
    l.Entrada = q.value(3).toInt() != 0;
    l.Valor = ValorDoBanco(q.value(4));
    l.Data = comum::DataDoBanco(q.value(5));
    // The fingerprint of this very row as read, as ImpressaoDocumento would give it.
    comum::Impressao impressao;
    impressao.cabecalho(q.record());
    l.Impressao = impressao.digest();
    return l;
}

qint64 GravandoLancamento(comum::BancoDados& banco, const Lancamento& l, bool valorDigitado,
                          comum::Conferencia* conferencia) {
    const bool externa = banco.nativo() && sqlite3_get_autocommit(banco.nativo()) != 0;
    comum::Transacao t(banco);
    if (l.Codigo != 0) {
        const comum::Conferencia c = comum::ConfereDocumento(banco, FormaLancamento(), l.Codigo, l.Impressao);
        if (conferencia) *conferencia = c;
        if (c != comum::Conferencia::Igual) return 0;
    }
    const QVariant data = comum::DataParaBanco(l.Data);
    const QVariant valor = l.Valor.paraDouble(); // a DOUBLE column, not CURRENCY
    qint64 codigo = l.Codigo;
    PassoDosMarcos passo(banco, externa);
    passo.antes(codigo, data);
    if (codigo == 0) {
        banco.executa(QStringLiteral("INSERT INTO Ordalim (Categoria, Historico, Divisao, Entrada, Valor, Data, Marca) "
                                     "VALUES (?, ?, 0, ?, ?, ?, 0)"),
                      {l.Categoria, l.Historico, l.Entrada, valor, data});
        codigo = banco.ultimoCodigo();
    } else {
        // The amount box shows two decimals: an alter that did not touch it must not round a
        // posted amount of more decimals.
        if (valorDigitado)
            banco.executa(QStringLiteral("UPDATE Ordalim SET Categoria = ?, Historico = ?, Divisao = 0, "
                                         "Entrada = ?, Valor = ?, Data = ?, Marca = 0 WHERE Codigo = ?"),
                          {l.Categoria, l.Historico, l.Entrada, valor, data, codigo});
        else
            banco.executa(QStringLiteral("UPDATE Ordalim SET Categoria = ?, Historico = ?, Divisao = 0, "
                                         "Entrada = ?, Data = ?, Marca = 0 WHERE Codigo = ?"),
                          {l.Categoria, l.Historico, l.Entrada, data, codigo});
        // The filter reads this connection's marks: the saved entry leaves it here as well.
        comum::DesmarcaNaConexao(banco, codigo);
    }
    passo.depois(codigo);
    t.confirma();
    passo.confirmado();
    return codigo;
}

bool ExcluindoLancamento(comum::BancoDados& banco, qint64 codigo) {
    const bool externa = banco.nativo() && sqlite3_get_autocommit(banco.nativo()) != 0;
    comum::Transacao t(banco);
    PassoDosMarcos passo(banco, externa);
    passo.antes(codigo, QVariant());
    const int apagadas = banco.executa(QStringLiteral("DELETE FROM Ordalim WHERE Codigo = ?"), {codigo});
    passo.depois(0);
    t.confirma();
    passo.confirmado();
    return apagadas > 0;
}

Moeda LeSaldoInicial(comum::BancoDados& banco) {
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT SaldoCaixa, Morto FROM DadosEmpresa LIMIT 1"));
    if (!q.next() || q.value(1).toInt() != 0) return Moeda();
    return ValorDoBanco(q.value(0));
}

SomasDia SomasDoDia(comum::BancoDados& banco, Visao visao, const QDate& dia) {
    const QVariant d = comum::DataParaBanco(dia);
    // One pass over the index on (Data, Entrada, Valor) alone, two sums.
    const QString somas = QStringLiteral("SELECT SOMADM(Valor) FILTER (WHERE Entrada <> 0), "
                                         "SOMADM(Valor) FILTER (WHERE Entrada = 0) FROM Ordalim WHERE %1%2");
    const QString onde = OndeVisao(visao, QStringLiteral(" AND "));
    SomasDia s;
    if (!d.isNull()) {
        Marco k = MarcoValido(banco, visao, TipoMarco::Somas);
        const QString texto = d.toString();
        qint64 entradas = 0, saidas = 0, sinal = 1;
        QSqlQuery antes;
        if (k.dia.isEmpty()) {
            antes = banco.consulta(somas.arg(QStringLiteral("Data < ?"), onde), {d});
        } else {
            entradas = k.entradas;
            saidas = k.saidas;
            const bool depois = texto >= k.dia;
            if (!depois) sinal = -1;
            antes = banco.consulta(somas.arg(QStringLiteral("Data >= ? AND Data < ?"), onde),
                                   depois ? QVariantList{k.dia, d} : QVariantList{d, k.dia});
        }
        if (antes.next()) {
            entradas += sinal * antes.value(0).toLongLong();
            saidas += sinal * antes.value(1).toLongLong();
        }
        s.EntradasAntes = Moeda::deDezMilesimos(entradas);
        s.SaidasAntes = Moeda::deDezMilesimos(saidas);
        k.dia = texto;
        k.entradas = entradas;
        k.saidas = saidas;
        GuardaMarco(banco, visao, TipoMarco::Somas, k);
    }
    QSqlQuery doDia = banco.consulta(somas.arg(QStringLiteral("Data = ?"), onde), {d});
    if (doDia.next()) {
        s.EntradasDia = Moeda::deDezMilesimos(doDia.value(0).toLongLong());
        s.SaidasDia = Moeda::deDezMilesimos(doDia.value(1).toLongLong());
    }
    return s;
}

SaldosDia Saldos(comum::BancoDados& banco, Visao visao, Moeda saldoInicial, const QDate& dia) {
    const SomasDia s = SomasDoDia(banco, visao, dia);
    SaldosDia r;
    r.Inicio = saldoInicial + s.EntradasAntes - s.SaidasAntes;
    r.Final = r.Inicio + s.EntradasDia - s.SaidasDia;
    return r;
}

Moeda SaldoAnterior(comum::BancoDados& banco, Visao visao, Moeda saldoInicial, const QDate& dia) {
    return Saldos(banco, visao, saldoInicial, dia).Final;
}

Dias DiasDistintos(comum::BancoDados& banco, Visao visao, const QDate& datado) {
    const QString onde = OndeVisao(visao, QStringLiteral(" AND "));
    const QVariant d = comum::DataParaBanco(datado);
    Marco k = MarcoValido(banco, visao, TipoMarco::Dias);
    // An entry without a date is no day the window could show: it is not counted.
    if (k.totalDias < 0) k.totalDias = ContaDias(banco, visao, QVariant(), QVariant());
    Dias r;
    r.Total = k.totalDias;
    r.Posicao = r.Total;
    if (!d.isNull()) {
        const QString texto = d.toString();
        int ate = 0;
        if (k.dia.isEmpty()) {
            ate = ContaDias(banco, visao, QVariant(), d);
        } else {
            const bool depois = texto >= k.dia;
            const int entre = depois ? ContaDias(banco, visao, k.dia, d) : ContaDias(banco, visao, d, k.dia);
            ate = depois ? k.diasAte + entre : k.diasAte - entre;
        }
        const bool tem =
            banco.valor(QStringLiteral("SELECT EXISTS (SELECT 1 FROM Ordalim WHERE Data = ?%1)").arg(onde), {d})
                .toInt() != 0;
        if (tem) r.Posicao = ate;
        k.dia = texto;
        k.diasAte = ate;
    }
    GuardaMarco(banco, visao, TipoMarco::Dias, k);
    return r;
}

QDate PrimeiroDia(comum::BancoDados& banco, Visao visao) {
    return comum::DataDoBanco(banco.valor(
        QStringLiteral("SELECT MIN(Data) FROM Ordalim%1").arg(OndeVisao(visao, QStringLiteral(" WHERE ")))));
}

QDate UltimoDia(comum::BancoDados& banco, Visao visao) {
    return comum::DataDoBanco(banco.valor(
        QStringLiteral("SELECT MAX(Data) FROM Ordalim%1").arg(OndeVisao(visao, QStringLiteral(" WHERE ")))));
}

QDate DiaAposExclusao(comum::BancoDados& banco, Visao visao) {
    const QVariant maior = banco.valor(QStringLiteral("SELECT MAX(Data) FROM Ordalim"));
    if (maior.isNull()) return {};
    const bool tem = banco
                         .valor(QStringLiteral("SELECT EXISTS (SELECT 1 FROM Ordalim WHERE Data = ?%1)")
                                    .arg(OndeVisao(visao, QStringLiteral(" AND "))),
                                {maior})
                         .toInt() != 0;
    return tem ? comum::DataDoBanco(maior) : QDate();
}

QString TextoDaLinha(const LinhaDia& linha) {
    const QString valor = comum::Format(linha.Valor, QStringLiteral("##,##0.00"));
    const QString branco = QStringLiteral(" ");
    return QStringList{comum::Format(linha.Data, QStringLiteral("dd-mm-yyyy")),
                       linha.Historico,
                       linha.Entrada ? branco : valor,
                       linha.Entrada ? valor : branco,
                       QString::number(linha.Categoria),
                       QString::number(linha.Codigo)}
        .join(QLatin1Char('\t'));
}

DiaListado PreenchendoDia(comum::BancoDados& banco, Visao visao, const QDate& dia, qint64 codigoAtual) {
    DiaListado r;
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT Data, Historico, Entrada, Valor, Categoria, Codigo FROM Ordalim WHERE Data = ?%1 "
                       "ORDER BY Codigo")
            .arg(OndeVisao(visao, QStringLiteral(" AND "))),
        {comum::DataParaBanco(dia)});
    while (q.next()) {
        LinhaDia l;
        l.Data = comum::DataDoBanco(q.value(0));
        l.Historico = q.value(1).toString().trimmed();
        l.Entrada = q.value(2).toInt() != 0;
        l.Valor = ValorDoBanco(q.value(3));
        l.Categoria = q.value(4).toLongLong();
        l.Codigo = q.value(5).toLongLong();
        if (codigoAtual > 0 && l.Codigo == codigoAtual) r.Mostrar = int(r.Linhas.size());
        r.Linhas.append(l);
    }
    if (!r.Linhas.isEmpty()) {
        r.EntradaPadrao = r.Linhas.last().Entrada;
        if (r.Mostrar < 0) r.Mostrar = 0;
    }
    return r;
}

Moeda SaldoLinha(Moeda inicioDia, const QList<LinhaDia>& linhas, int linha) {
    Moeda saldo = inicioDia;
    for (int i = 0; i <= linha && i < linhas.size(); ++i) {
        const Moeda v = linhas.at(i).Valor.arredondadoCentavos();
        saldo += linhas.at(i).Entrada ? v : -v;
    }
    return saldo;
}

QString TextoSaldoLinha(Moeda saldo) {
    return QStringLiteral("Saldo até esta linha ") + comum::Format(saldo, QStringLiteral("##,##0.00"));
}

std::optional<qint64> GrupoDoTipo(comum::BancoDados& banco, bool entrada, const QString& nome) {
    return contas::AchaConta(banco, 1, nome, entrada ? 1 : 2);
}

qint64 ContaDoGrupo(comum::BancoDados& banco, qint64 grupo, const QString& nome) {
    return contas::AchaConta(banco, 2, nome, grupo).value_or(0);
}

} // namespace caixa
