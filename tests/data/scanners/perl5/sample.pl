#!/usr/bin/perl -w
# 見本のスクリプト
use strict;
package Sample::Thing;

=head1 NAME

Sample - 見本 =cut not here

=cut

sub new($$) {
    my ($class, %args) = @_;
    my $self = { name => $args{name} || '無名', count => 0 };
    return bless $self, $class;
}

sub report {
    my $self = shift;
    if ($self->{name} =~ /^\s*表(.*)$/i) {
        print STDERR "found: $1\n";
    } elsif (-e $self->{file}) {
        $self->{count} += 2 / 3;
    }
    my @words = qw(a b
        c d);
    my $re = qr{^(\d+)\{x\}};
    (my $t = $self->{name}) =~ s/\s+/ /g;
    $t =~ tr/a-z/A-Z/;
    print <<"END", <<'RAW';
Hello $t
END
raw \n text
RAW
    return $#words + @{$self->{list}};
}

sub total {
    my ($sum, @list) = (0, 1..10);
    $sum += $_ / 2 for @list;
    my %h = (key => q{a{b}c}, other => qq(x (y) z));
    (my $u = $sum) =~ s{a}{b}g;
    print <<EOT;
合計: $sum
 EOT
EOT
    return $sum;
}

format STDOUT =
@<<<<<< @>>>>
$name, $count
.

1;
__END__
print "not code";
