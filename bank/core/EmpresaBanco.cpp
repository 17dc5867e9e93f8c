/*
 * Reads one row of DadosEmpresa into a checked record and holds the single EstadoBanco that
 * callers share, built on first use.
 */
#include "EmpresaBanco.h"
#include "core/BancoDados.h"
#include "core/VB.h"
#include <QSqlQuery>
#include <QVariant>

namespace banco {

EmpresaBanco LeEmpresaBanco(comum::BancoDados& banco) {
    QSqlQuery q =
        banco.consulta(QStringLiteral("SELECT Cidade, Frequencia, DataArquivoBanco, Morto FROM DadosEmpresa LIMIT 1"));
    if (!q.next()) throw comum::ErroBanco(3021, QStringLiteral("Nenhum registro atual."));
    // Stops before column 3, so a null Morto passes and toInt turns it into 0, which reads as
    // false.
    for (int i = 0; i < 3; ++i)
        if (q.value(i).isNull()) throw comum::ErroBanco(94, QStringLiteral("Uso inválido de Nulo"));
    EmpresaBanco e;
    e.CidadeEmpresa = q.value(0).toString().trimmed();
    e.Frequencia = q.value(1).toInt();
    e.DataArquivoBanco = comum::DataDoBanco(q.value(2));
    e.ArquivoMortoCarregado = q.value(3).toInt() != 0;
    return e;
}

EstadoBanco& estadoBanco() {
    static EstadoBanco estado;
    return estado;
}

} // namespace banco
