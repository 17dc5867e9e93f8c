/*
 * Registers bank accounts in BancosContas and keeps the list of known banks in BancosExistentes.
 * The form's texts pass first through the field check, whose code selects the message to show, and
 * the same number parser serves that check, the bank look-up and the save. The save then repeats
 * the field check, looks for duplicates, inserts the account and, if needed, the bank, all under
 * one transaction. The look-ups search a list already read, so they see no bank added after that
 * reading.
 */
#include "ContaBancaria.h"
#include "BancoDados.h"
#include "Transacao.h"
#include <QSqlQuery>
#include <limits>

namespace comum {

// The three arrays run in parallel: index i describes one field, so field 0 sits 9 mm down and 131
// mm across, 40 mm wide.
LayoutCheque Padrao() {
    LayoutCheque l;
    l.Topo = {9, 17, 23, 29, 36, 36, 36, 36, 70};
    l.Esquerda = {131, 30, 6, 11, 91, 119, 129, 161, 130};
    l.Largura = {40, 140, 164, 142, 26, 6, 30, 10, 20};
    return l;
}

QStringList DescricoesDasContas(BancoDados& banco) {
    QStringList contas;
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT Descricao FROM BancosContas WHERE Descricao IS NOT NULL ORDER BY CodigoBanco"));
    while (q.next())
        contas << q.value(0).toString();
    return contas;
}

QList<BancoConhecido> LeBancosExistentes(BancoDados& banco) {
    QList<BancoConhecido> r;
    QSqlQuery q =
        banco.consulta(QStringLiteral("SELECT NumeroBanco, NomeBanco FROM BancosExistentes ORDER BY NomeBanco"));
    while (q.next())
        r.append({q.value(0).toLongLong(), q.value(1).toString()});
    return r;
}

// Writes numero only on success; on false the caller's value stays as it was. Leading zeros are
// accepted, so " 0012 " gives 12, while "-1" and "1.5" are refused.
bool LeNumeroBanco(const QString& texto, qint32& numero) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return false;
    qint64 n = 0;
    for (const QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
        n = n * 10 + (c.unicode() - '0');
        // Tested after each digit, so n cannot overflow its 64 bits however long the text is:
        // 2147483648 is refused at its tenth digit.
        if (n > std::numeric_limits<qint32>::max()) return false;
    }
    numero = qint32(n);
    return true;
}

// Compares values, not texts, so "001" finds bank 1.
int ProcuraNumeroBanco(const QList<BancoConhecido>& bancos, const QString& numero) {
    qint32 n = 0;
    if (!LeNumeroBanco(numero, n)) return -1;
    for (int i = 0; i < bancos.size(); ++i)
        if (bancos[i].numero == n) return i;
    return -1;
}

int ProcuraNomeBanco(const QList<BancoConhecido>& bancos, const QString& nome) {
    for (int i = 0; i < bancos.size(); ++i)
        if (bancos[i].nome.compare(nome, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int PodeGravarBanco(const ContaBancaria& conta) {
    qint32 numero = 0;
    if (!LeNumeroBanco(conta.numeroBanco, numero)) return 0;
    if (conta.nomeBanco.trimmed().isEmpty()) return 1;
    if (conta.descricao.trimmed().isEmpty()) return 2;
    if (conta.aberta) {
        if (conta.agencia.trimmed().isEmpty()) return 3;
        if (conta.conta.trimmed().isEmpty()) return 4;
    }
    return -1;
}

QString TextoFaltaBanco(int codigo) {
    switch (codigo) {
    case 0:
        return QStringLiteral("Preencher o número do banco");
    case 1:
        return QStringLiteral("Preencher o nome do banco");
    case 2:
        return QStringLiteral("Preencher a descrição da conta");
    case 3:
        return QStringLiteral("Preencher o número da agência");
    case 4:
        return QStringLiteral("Preencher o número da conta");
    default:
        // A null text for -1 and for codes outside 0 to 4.
        return QString();
    }
}

QString TextoNumeroBancoInvalido() {
    return QStringLiteral("O número do banco deve ser um número inteiro de 0 a 2147483647.");
}

qint64 InsereContaBancaria(BancoDados& banco, const ContaBancaria& conta, qint32 numero, const QDate& hoje,
                           bool saldoBancoZero) {
    const LayoutCheque l = Padrao();
    QString colunas = QStringLiteral("NomeBanco, NumeroBanco, Descricao, SaldoBanco, SaldoAtual, Agencia, Conta, "
                                     "Aberta, NumUltimoCheque, DataExtrato, DataConciliacao, SaldoAnterior, "
                                     "ValorCredito, ValorDebito");
    // Markers and values pair by position: nine placeholders here match the nine starting entries
    // of valores, and a column added to one list must be added to the others. COALESCE is needed
    // because a null QString binds as NULL.
    QString marcas = QStringLiteral("?, ?, ?, ?, 0, COALESCE(?, ''), COALESCE(?, ''), ?, '0', ?, ?, 0, 0, 0");
    // A cleared box leaves agency and account ''; never NULL, so a duplicate check finds them.
    QVariantList valores{conta.nomeBanco,
                         numero,
                         conta.descricao,
                         saldoBancoZero ? QVariant(0) : QVariant(),
                         conta.aberta ? conta.agencia : QString(),
                         conta.aberta ? conta.conta : QString(),
                         conta.aberta,
                         hoje,
                         hoje};
    // Each turn adds three columns, three markers and three values in the same order: for i = 0,
    // T0, E0, L0 receive 9, 131, 40.
    for (int i = 0; i <= 8; ++i) {
        // Column names come from this fixed loop only, never from input.
        colunas += QStringLiteral(", T%1, E%1, L%1").arg(i);
        marcas += QStringLiteral(", ?, ?, ?");
        valores << l.Topo[i] << l.Esquerda[i] << l.Largura[i];
    }
    banco.executa(QStringLiteral("INSERT INTO BancosContas (") + colunas + QStringLiteral(") VALUES (") + marcas +
                      QStringLiteral(")"),
                  valores);
    return banco.ultimoCodigo();
}

ResultadoConta GravandoContaBancaria(BancoDados& banco, const ContaBancaria& conta, const QDate& hoje) {
    ResultadoConta r;
    if (PodeGravarBanco(conta) != -1) return r;
    qint32 numero = 0;
    // The result can be ignored: PodeGravarBanco has just accepted this same text.
    LeNumeroBanco(conta.numeroBanco, numero);
    const QString nome = conta.nomeBanco.trimmed();
    r.descricao = conta.descricao.trimmed();
    // A cleared box leaves agency and account empty; COALESCE keeps them '' (never NULL) so the
    // duplicate check of the next account at the same bank finds them.
    const QString agencia = conta.aberta ? conta.agencia.trimmed() : QString();
    const QString numeroConta = conta.aberta ? conta.conta.trimmed() : QString();

    // IMMEDIATE: the checks and the inserts hold the write lock together, so another PC cannot slip
    // the same account in between.
    const auto existe = [&banco](const QString& sql, const QVariantList& valores) {
        // SELECT 1 never yields NULL, so a null value means that no row matched.
        return !banco.valor(sql, valores).isNull();
    };
    Transacao t(banco);
    // Empty agency and account count as equal, so a bank where the company holds no account can be
    // registered that way once: a second attempt is ContaRepetida even under another description.
    if (existe(QStringLiteral("SELECT 1 FROM BancosContas WHERE trim(NomeBanco) = ? COLLATE PTBR "
                              "AND trim(COALESCE(Agencia, '')) = COALESCE(?, '') COLLATE PTBR "
                              "AND trim(COALESCE(Conta, '')) = COALESCE(?, '') COLLATE PTBR LIMIT 1"),
               {nome, agencia, numeroConta})) {
        r.situacao = SituacaoConta::ContaRepetida;
        return r;
    }
    // Tested second, so an entry repeating both the account and the description is reported as
    // ContaRepetida.
    if (existe(QStringLiteral("SELECT 1 FROM BancosContas WHERE trim(Descricao) = ? COLLATE PTBR LIMIT 1"),
               {r.descricao})) {
        r.situacao = SituacaoConta::DescricaoRepetida;
        return r;
    }

    ContaBancaria guardada = conta;
    guardada.nomeBanco = nome;
    guardada.descricao = r.descricao;
    guardada.agencia = agencia;
    guardada.conta = numeroConta;
    r.codigo = InsereContaBancaria(banco, guardada, numero, hoje, true);

    // A bank is known by name alone: when the name exists with another number, that row keeps its
    // number and none is added.
    if (!existe(QStringLiteral("SELECT 1 FROM BancosExistentes WHERE trim(NomeBanco) = ? COLLATE PTBR LIMIT 1"),
                {nome})) {
        banco.executa(QStringLiteral("INSERT INTO BancosExistentes (NumeroBanco, NomeBanco) VALUES (?, ?)"),
                      {numero, nome});
        r.bancoNovo = true;
    }
    t.confirma();
    // Set only after confirma returns, so a failure that throws never reports Gravada.
    r.situacao = SituacaoConta::Gravada;
    return r;
}

} // namespace comum
