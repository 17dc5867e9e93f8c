#include "ConciliacaoBanco.h"
#include "SaldosBanco.h"
#include "core/BancoDados.h"
#include "core/Transacao.h"
#include "core/VB.h"
#include <QVariant>

namespace banco {

namespace {

using comum::Moeda;

// The signed amount a movement puts on the reconciled balance when it is reconciled.
Moeda Assinado(Operacao tipo, Moeda valor) {
    return valor * SinalDe(tipo);
}

} // namespace

bool PodeSelecionar(const LinhaBanco& linha) {
    return linha.Tipo == Operacao::Cheque;
}

QString TextoSelecao(int selecionados) {
    if (selecionados <= 0) return QStringLiteral("Nenhum lancto. selecionado");
    if (selecionados == 1) return QStringLiteral("Um lancto. selecionado");
    return QString::number(selecionados) + QStringLiteral(" lanctos. selecionados");
}

Projecao FazendoContas(Moeda saldoBanco, const QList<LinhaBanco>& selecionadas) {
    Projecao p;
    p.Saldo = saldoBanco;
    for (const LinhaBanco& l : selecionadas) {
        const Moeda v = Assinado(l.Tipo, l.Valor);
        p.Saldo += l.Conciliado ? -v : v;
    }
    p.Legenda = LegendaSaldoBanco(p.Saldo);
    return p;
}

Projecao FazendoContas(comum::BancoDados& banco, qint64 codigoBanco, const QList<LinhaBanco>& selecionadas) {
    return FazendoContas(LeSaldos(banco, codigoBanco).SaldoBanco, selecionadas);
}

ResultadoConciliacao Conciliando(comum::BancoDados& banco, qint64 codigoBanco, const QList<Selecionada>& selecionadas,
                                 const QDate& dataDoExtrato) {
    ResultadoConciliacao r;
    if (!dataDoExtrato.isValid()) {
        for (const Selecionada& s : selecionadas) {
            if (!s.ConciliadoMostrado) {
                r.Erro = QStringLiteral("Data de Conciliação inválida.");
                return r;
            }
        }
    }
    comum::Transacao t(banco);
    Moeda movimento;
    for (const Selecionada& s : selecionadas) {
        Conciliada c;
        c.Codigo = s.Codigo;
        const std::optional<LinhaBanco> antes = LeLinha(banco, codigoBanco, s.Codigo);
        if (!antes) {
            ++r.NaoEncontrados;
            r.Linhas.append(c);
            continue;
        }
        c.Encontrado = true;
        c.Linha = *antes;
        const bool novo = !s.ConciliadoMostrado;
        // Another PC already set the flag the user asks for: its movement and date stay as they are.
        if (antes->Conciliado != novo) {
            const QDate data = novo ? dataDoExtrato : QDate();
            banco.executa(QStringLiteral("UPDATE BancosControle SET Conciliado = ?, DataPagamento = ? "
                                         "WHERE Codigo = ? AND CodigoBanco = ?"),
                          {novo, comum::DataParaBanco(data), s.Codigo, codigoBanco});
            const Moeda v = Assinado(antes->Tipo, antes->Valor);
            movimento += novo ? v : -v;
            c.Mudou = true;
            c.Linha.Conciliado = novo;
            c.Linha.DataPagamento = data;
        }
        r.Linhas.append(c);
    }
    // From the stored value, by the stored changes only; an empty balance becomes 0 even when no row
    // changed, and an account deleted meanwhile (3167) undoes every toggle.
    const Moeda saldo = MoveSaldoBanco(banco, codigoBanco, movimento);
    t.confirma();
    r.Gravado = true;
    r.SaldoBanco = saldo;
    r.Legenda = LegendaSaldoBanco(saldo);
    return r;
}

} // namespace banco
