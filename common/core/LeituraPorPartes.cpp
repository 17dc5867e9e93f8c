#include "LeituraPorPartes.h"
#include "core/BancoDados.h"
#include <QSqlQuery>
#include <QSqlRecord>
#include <utility>

namespace comum {

LeituraPorPartes::LeituraPorPartes(BancoDados& banco, QString sql, QVariantList parametros, QList<Chave> chaves,
                                   int tamanhoParte)
    : banco_(banco), sql_(std::move(sql)), parametros_(std::move(parametros)), chaves_(std::move(chaves)),
      tamanho_(qMax(1, tamanhoParte)) {}

bool LeituraPorPartes::proxima() {
    if (atual_ + 1 < parte_.size()) {
        ++atual_;
        return true;
    }
    if (fim_) return false;
    lePart();
    atual_ = parte_.isEmpty() ? -1 : 0;
    return !parte_.isEmpty();
}

void LeituraPorPartes::lePart() {
    QVariantList p;
    QString depois;
    if (!primeira_) {
        // Past the last row: a range on the first key (its index serves it), then the order's
        // own test, key by key: equal on the keys before, greater on this one. A null is the
        // least value: nothing is less, and every value is greater.
        if (!ultima_.at(0).isNull()) {
            depois += QStringLiteral("%1 >= ? AND ").arg(chaves_.at(0).expressao);
            p << ultima_.at(0);
        }
        QStringList alternativas;
        for (int i = 0; i < chaves_.size(); ++i) {
            QStringList termos;
            for (int j = 0; j < i; ++j) {
                termos << QStringLiteral("%1 IS ?").arg(chaves_.at(j).expressao);
                p << ultima_.at(j);
            }
            if (ultima_.at(i).isNull()) {
                termos << QStringLiteral("%1 IS NOT NULL").arg(chaves_.at(i).expressao);
            } else {
                termos << QStringLiteral("%1 > ?").arg(chaves_.at(i).expressao);
                p << ultima_.at(i);
            }
            alternativas << QLatin1Char('(') + termos.join(QStringLiteral(" AND ")) + QLatin1Char(')');
        }
        depois += QLatin1Char('(') + alternativas.join(QStringLiteral(" OR ")) + QStringLiteral(") AND ");
    }
    p << parametros_;
    QStringList ordem;
    for (const Chave& c : chaves_)
        ordem << c.expressao;
    const QString sql = sql_.arg(depois) +
                        QStringLiteral(" ORDER BY %1 LIMIT %2").arg(ordem.join(QStringLiteral(", "))).arg(tamanho_);
    parte_.clear();
    {
        QSqlQuery q = banco_.consulta(sql, p);
        const int colunas = q.record().count();
        while (q.next()) {
            QVariantList linha;
            linha.reserve(colunas);
            for (int i = 0; i < colunas; ++i)
                linha << q.value(i);
            parte_.append(std::move(linha));
        }
        q.finish(); // the read lock goes with the part
    }
    primeira_ = false;
    if (parte_.size() < tamanho_) fim_ = true;
    if (!parte_.isEmpty()) {
        ultima_.clear();
        for (const Chave& c : chaves_)
            ultima_ << parte_.last().at(c.coluna);
    }
}

} // namespace comum
