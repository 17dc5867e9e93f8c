#include "GravandoPessoa.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/Procura.h"
#include "core/Transacao.h"

namespace pessoas {

namespace {

QVariant TextoOuNulo(const QString& s) {
    return s.isEmpty() ? QVariant() : QVariant(s);
}

} // namespace

EstadoNome VerificaNome(comum::BancoDados& banco, int tipo, const QString& nome, qint64 codigo) {
    const QString n = nome.trimmed();
    if (n.isEmpty()) return EstadoNome::EmBranco;
    // Compared in the Portuguese case-insensitive order, so "ana" and "Ana " are one name.
    const int iguais = banco
                           .valor(QStringLiteral("SELECT COUNT(*) FROM Clientes WHERE Tipo = ? AND Codigo <> ? "
                                                 "AND trim(Nome) = ? COLLATE PTBR"),
                                  {tipo, codigo, n})
                           .toInt();
    return iguais > 0 ? EstadoNome::Existente : EstadoNome::Aceito;
}

qint64 AtividadeDe(comum::BancoDados& banco, int tipo, const QString& nome) {
    const QString n = nome.trimmed();
    if (n.isEmpty()) return 0;
    // An activity stored with blanks around it is the one named: a person shown with it and saved
    // again must not add a second one.
    const QVariant achado = banco.valor(
        QStringLiteral(
            "SELECT Codigo FROM Atividades WHERE trim(Nome) = ? COLLATE PTBR AND Tipo = ? ORDER BY Codigo LIMIT 1"),
        {n, tipo});
    if (!achado.isNull()) return achado.toLongLong();
    banco.executa(QStringLiteral("INSERT INTO Atividades (Tipo, Nome, Marca) VALUES (?, ?, 0)"), {tipo, n});
    return banco.ultimoCodigo();
}

qint64 CidadeDe(comum::BancoDados& banco, const QString& cidade, const QString& estado, QStringList& novas,
                bool digitado) {
    const QString n = cidade.trimmed();
    if (n.isEmpty()) return 0;
    const QString uf = estado.trimmed();
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT Codigo, Estado FROM Cidades WHERE Nome = ? ORDER BY Codigo LIMIT 1"), {n});
    if (!q.next()) {
        banco.executa(QStringLiteral("INSERT INTO Cidades (Nome, Estado, Marca) VALUES (?, ?, 0)"),
                      {n, TextoOuNulo(uf)});
        novas << n;
        return banco.ultimoCodigo();
    }
    const qint64 codigo = q.value(0).toLongLong();
    const QString atual = q.value(1).toString();
    q.finish();
    // The city row is shared by every person living there: a person typed without a state must
    // not wipe it for all of them, nor a state copied or merely shown rewrite it. Its name is
    // kept as it is for the same reason.
    if (digitado && !uf.isEmpty() && uf != atual)
        banco.executa(QStringLiteral("UPDATE Cidades SET Estado = ? WHERE Codigo = ?"), {uf, codigo});
    return codigo;
}

Gravacao GravandoPessoa(comum::BancoDados& banco, int tipo, const Pessoa& p) {
    comum::Transacao t(banco);
    Gravacao g;
    if (p.codigo != 0) {
        g.conferencia = comum::ConfereDocumento(banco, FormaPessoa(), p.codigo, p.impressao);
        // A caller that read no fingerprint (an older quick entry) is only kept from a deleted row.
        if (g.conferencia == comum::Conferencia::Alterado && p.impressao.isEmpty())
            g.conferencia = comum::Conferencia::Igual;
        if (g.conferencia != comum::Conferencia::Igual) return g;
    }
    g.atividade = AtividadeDe(banco, tipo, p.atividade);
    // A city name left as it was shown names the city read, under its name now: another PC's
    // rename must not bring the old name back as a new city.
    const auto cidade = [&](const Endereco& e, const Pessoa::CidadeLida& lida) {
        QString nome = e.cidade;
        if (lida.codigo != 0 && e.cidade.trimmed() == lida.nome.trimmed()) {
            QSqlQuery q = banco.consulta(QStringLiteral("SELECT Nome FROM Cidades WHERE Codigo = ?"), {lida.codigo});
            if (q.next() && !q.value(0).toString().trimmed().isEmpty()) nome = q.value(0).toString();
        }
        return CidadeDe(banco, nome, e.estado, g.cidadesNovas, e.estadoDigitado);
    };
    const qint64 cidadeCom = cidade(p.com, p.cidadesLidas[0]);
    const qint64 cidadeRes = cidade(p.res, p.cidadesLidas[1]);

    const QVariantList valores{tipo,           p.nome,       g.atividade, p.pessoaFisica, p.restricao,   p.cgc,
                               p.ie,           p.fone,       p.fax,       p.email,        p.url,         p.com.endereco,
                               p.com.bairro,   p.com.cep,    cidadeCom,   p.com.estado,   p.com.contato, p.com.memo,
                               p.res.endereco, p.res.bairro, p.res.cep,   cidadeRes,      p.res.estado,  p.res.contato,
                               p.res.memo,     false};
    static const QString colunas = QStringLiteral(
        "Tipo, Nome, Atividade, PessoaFisica, Restricao, CGC, IE, Fone, Fax, Email, URL, EndCom, BairroCom, CepCom, "
        "CidadeCom, EstadoCom, ContatoCom, MemoCom, EndRes, BairroRes, CepRes, CidadeRes, EstadoRes, ContatoRes, "
        "MemoRes, Marca");
    if (p.codigo == 0) {
        banco.executa(QStringLiteral("INSERT INTO Clientes (%1) VALUES (%2)")
                          .arg(colunas, QStringLiteral("?, ").repeated(valores.size() - 1) + QStringLiteral("?")),
                      valores);
        g.codigo = banco.ultimoCodigo();
    } else {
        // By code: a rename changes this person only, never others that shared the old name.
        banco.executa(QStringLiteral("UPDATE Clientes SET %1 = ? WHERE Codigo = ?")
                          .arg(colunas.split(QStringLiteral(", ")).join(QStringLiteral(" = ?, "))),
                      valores + QVariantList{p.codigo});
        // The filter reads this connection's marks: the saved person leaves it here as well.
        comum::DesmarcaNaConexao(banco, p.codigo);
        g.codigo = p.codigo;
    }
    t.confirma();
    return g;
}

std::optional<Pessoa> PessoaPeloNome(comum::BancoDados& banco, int tipo, const QString& nome) {
    if (nome.trimmed().isEmpty()) return std::nullopt;
    comum::FonteCursor f;
    f.tabela = QStringLiteral("Clientes");
    f.onde = QStringLiteral("Nome = ? AND Tipo = ?");
    f.parametros = {nome, tipo};
    f.ordem = QStringLiteral("Codigo");
    comum::Cursor c(banco, f);
    if (c.EOF()) return std::nullopt;
    // Read again with its fingerprint, so the quick entry's save is checked as the registry's is.
    return LePessoa(banco, c.inteiro("Codigo"));
}

GravacaoRapida GravandoPessoaRapida(comum::BancoDados& banco, int tipo, const Pessoa& p) {
    GravacaoRapida r;
    // The check and the write under one lock: another PC cannot slip the same name in between.
    comum::Transacao t(banco);
    switch (VerificaNome(banco, tipo, p.nome, p.codigo)) {
    case EstadoNome::EmBranco:
        r.resultado = GravacaoRapida::NomeEmBranco;
        return r;
    case EstadoNome::Existente:
        r.resultado = GravacaoRapida::NomeExistente;
        return r;
    case EstadoNome::Aceito:
        break;
    }
    r.atividade = p.atividade.trimmed();
    r.atividadeNova =
        !r.atividade.isEmpty() &&
        banco.valor(QStringLiteral("SELECT COUNT(*) FROM Atividades WHERE trim(Nome) = ? COLLATE PTBR AND Tipo = ?"),
                    {r.atividade, tipo})
                .toInt() == 0;
    const Gravacao g = GravandoPessoa(banco, tipo, p);
    if (g.conferencia != comum::Conferencia::Igual) {
        r.resultado =
            g.conferencia == comum::Conferencia::Excluido ? GravacaoRapida::Excluido : GravacaoRapida::Alterado;
        return r;
    }
    t.confirma();
    r.codigo = g.codigo;
    r.cidadesNovas = g.cidadesNovas;
    return r;
}

std::optional<CampoLongo> CampoLongoDemais(const Pessoa& p) {
    // The widths of the Clientes, Atividades and Cidades columns the record is written to.
    const struct {
        const QString& texto;
        const char* campo;
        int largura;
    } campos[] = {
        {p.nome, "Nome", 42},
        {p.atividade, "Atividade", 32},
        {p.cgc, "CNPJ", 20},
        {p.ie, "Insc. Est.", 20},
        {p.fone, "Telefone", 18},
        {p.fax, "Fax/Cel", 18},
        {p.email, "E-mail", 42},
        {p.url, "WEB", 42},
        {p.com.endereco, "Endereço", 42},
        {p.com.bairro, "Bairro", 32},
        {p.com.cep, "C.E.P.", 10},
        {p.com.cidade, "Cidade", 42},
        {p.com.estado, "Estado", 2},
        {p.com.contato, "Contato", 32},
        {p.com.memo, "Observações", 255},
        {p.res.endereco, "Endereço", 42},
        {p.res.bairro, "Bairro", 32},
        {p.res.cep, "C.E.P.", 10},
        {p.res.cidade, "Cidade", 42},
        {p.res.estado, "Estado", 2},
        {p.res.contato, "Contato", 32},
        {p.res.memo, "Observações", 255},
    };
    for (const auto& c : campos) {
        // The activity and the cities are stored trimmed.
        const bool aparado = &c.texto == &p.atividade || &c.texto == &p.com.cidade || &c.texto == &p.res.cidade;
        const qsizetype n = aparado ? c.texto.trimmed().size() : c.texto.size();
        if (n > c.largura) return CampoLongo{QString::fromUtf8(c.campo), c.largura};
    }
    return std::nullopt;
}

} // namespace pessoas
