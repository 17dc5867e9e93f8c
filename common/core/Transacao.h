#pragma once
// One command, one transaction: commits only when told, rolls back otherwise; nests through
// savepoints so a helper's guard inside a command's guard commits with the command.
#include <QString>

namespace comum {

class BancoDados;

class Transacao {
public:
    explicit Transacao(BancoDados& banco);
    ~Transacao();
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;
    void confirma();

private:
    BancoDados& banco_;
    QString ponto_;
    bool confirmada_ = false;
};

// A read of several statements seen as one moment: a deferred transaction when none is open, so a
// save on another PC lands wholly before or wholly after it. Inside a command's transaction it does
// nothing (that one already is one moment).
class LeituraUnica {
public:
    explicit LeituraUnica(BancoDados& banco);
    ~LeituraUnica();
    LeituraUnica(const LeituraUnica&) = delete;
    LeituraUnica& operator=(const LeituraUnica&) = delete;

private:
    BancoDados& banco_;
    bool aberta_ = false;
};

} // namespace comum
